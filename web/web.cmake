# The browser page: the editor's sources with the browser backend in place of the SDL window,
# linked by emcc into dabwick.js and dabwick.wasm, beside the page's own files (web/). The
# libraries come from web/build_libraries.sh (DABWICK_WEB_LIBS: its include/ and lib/).
set(DABWICK_WEB_LIBS "" CACHE PATH "zlib, libpng, giflib and libdeflate built with emcc")
set(DABWICK_WEB_PAGE "${CMAKE_BINARY_DIR}/page" CACHE PATH "where the page's files go")
if(NOT EXISTS "${DABWICK_WEB_LIBS}/lib/libpng.a")
  message(FATAL_ERROR "DABWICK_WEB_LIBS must name the libraries web/build_libraries.sh built")
endif()

# Every floor's sources (src/*/), main() from src/main.cpp.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/*/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX ".*/(no_)?sdl_backend\\.cpp$")
add_executable(dabwick src/main.cpp ${WEB_SOURCES})
target_include_directories(dabwick PRIVATE src "${DABWICK_WEB_LIBS}/include")
# WebAssembly's 128-bit vectors (in every current browser) let the compiler vectorise the page
# copies' branch-free loops, as the native build does with the processor's vectors; its bulk
# memory instructions copy a page in one step where the library's copy went out to JavaScript
# for every copy of 512 bytes or more.
target_compile_options(dabwick PRIVATE ${DABWICK_WARNINGS} -fexceptions -msimd128 -mbulk-memory)
target_link_libraries(dabwick PRIVATE
  "${DABWICK_WEB_LIBS}/lib/libpng.a" "${DABWICK_WEB_LIBS}/lib/libgif.a"
  "${DABWICK_WEB_LIBS}/lib/libdeflate.a" "${DABWICK_WEB_LIBS}/lib/libz.a")
# Asyncify lets every frame end hand the page back to the browser from deep in the editor's
# loops; exceptions carry Quit, a used-up script and fatal errors to main as in the program.
# Asyncify instruments every function that might be on the stack when a frame end sleeps;
# operator new would count (it calls the new handler indirectly) and with it everything that
# allocates, so it and the libraries that never end a frame are left out: a main-loop pass then
# costs about two thirds of what it did.
# The shipped palette, settings and name list ride in the module, to seed the page's storage.
target_link_options(dabwick PRIVATE -fexceptions -mbulk-memory -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_REMOVE=['operator new*','png_*','nlohmann::*']"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=5242880 -sINVOKE_RUN=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_dabwick_data_files_problem']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','UTF8ToString']"
  "--embed-file=${CMAKE_SOURCE_DIR}/data/default.pal@/shipped/default.pal"
  "--embed-file=${CMAKE_SOURCE_DIR}/data/dabwik.prf@/shipped/dabwik.prf"
  "--embed-file=${CMAKE_SOURCE_DIR}/data/names.txt@/shipped/names.txt")
set_target_properties(dabwick PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DABWICK_WEB_PAGE}
  SUFFIX ".js")

# The page's own files beside the module: the page, its service worker and its manifest.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS web/*.html web/*.js web/*.css web/*.webmanifest)
foreach(f ${WEB_PAGE_FILES})
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${DABWICK_WEB_PAGE}/${name} COPYONLY)
endforeach()

# The manifest's icons, drawn from the program's own font.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${DABWICK_WEB_PAGE}/icon-192.png ${DABWICK_WEB_PAGE}/icon-512.png
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/web/make_icons.py
          ${CMAKE_SOURCE_DIR}/src/platform/font8x8.cpp ${DABWICK_WEB_PAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/make_icons.py ${CMAKE_SOURCE_DIR}/src/platform/font8x8.cpp
  VERBATIM)
add_custom_target(page_icons ALL
  DEPENDS ${DABWICK_WEB_PAGE}/icon-192.png ${DABWICK_WEB_PAGE}/icon-512.png)
