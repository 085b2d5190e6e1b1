# The Windows programs, cross-built by mingw-w64 (windows/mingw-w64.cmake): the editor's sources
# with the POSIX platform files over the calls of src/platform/windows/posix_calls.h, and the
# Windows forms of the few platform files that have one in src/platform/windows/ in place of
# theirs. The libraries come from windows/build_libraries.sh (DABWICK_WINDOWS_LIBS).
set(DABWICK_WINDOWS_LIBS "" CACHE PATH "libpng, giflib, libdeflate and SDL2 built for Windows")
if(NOT EXISTS "${DABWICK_WINDOWS_LIBS}/lib/libpng.a")
  message(FATAL_ERROR "DABWICK_WINDOWS_LIBS must name what windows/build_libraries.sh built")
endif()
set(libs "${DABWICK_WINDOWS_LIBS}")

file(GLOB WINDOWS_FORMS CONFIGURE_DEPENDS src/platform/windows/*.cpp)
list(FILTER WINDOWS_FORMS EXCLUDE REGEX ".*/wide_main\\.cpp$")
file(GLOB CORE_SOURCES CONFIGURE_DEPENDS src/*/*.cpp)
list(FILTER CORE_SOURCES EXCLUDE REGEX ".*/((no_)?sdl|browser)_backend\\.cpp$")
# A platform file with a Windows form of the same name gives way to it.
foreach(form ${WINDOWS_FORMS})
  get_filename_component(name ${form} NAME)
  list(FILTER CORE_SOURCES EXCLUDE REGEX ".*/src/platform/${name}$")
endforeach()
add_library(dabwick_objects OBJECT ${CORE_SOURCES} ${WINDOWS_FORMS})
# The POSIX headers' Windows forms come before the system's; 64-bit file offsets; Windows 8's
# calls (FILE_BASIC_INFO, GetFileInformationByHandleEx) with the UTF-16 forms of every call.
target_include_directories(dabwick_objects BEFORE PRIVATE src/platform/windows/posix)
target_include_directories(dabwick_objects PUBLIC src "${libs}/include")
target_compile_definitions(dabwick_objects PUBLIC _FILE_OFFSET_BITS=64 _WIN32_WINNT=0x0602
  WINVER=0x0602 UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
# GCC 12 sees an overlap in a std::string concatenation of directory.cpp that cannot happen.
target_compile_options(dabwick_objects PRIVATE ${DABWICK_WARNINGS} -Wno-restrict)
set(image_archives "${libs}/lib/libpng.a" "${libs}/lib/libgif.a" "${libs}/lib/libdeflate.a"
  /usr/x86_64-w64-mingw32/lib/libz.a)
# Static and stripped: the programs need no DLL but the system's. binmode.o makes every file the C runtime
# opens binary, stdin, stdout and stderr included, so that no byte is changed on its way.
set(static_runtime -static -static-libgcc -static-libstdc++ -municode -s
  /usr/x86_64-w64-mingw32/lib/binmode.o)
set(system_libraries shell32 ole32 uuid)
# The arguments come in UTF-16 to wmain (wide_main.cpp), which passes them on in UTF-8.
set_source_files_properties(src/main.cpp PROPERTIES COMPILE_DEFINITIONS main=dabwick_main)
set(main_sources src/main.cpp src/platform/windows/wide_main.cpp)

add_executable(dabwick ${main_sources} src/platform/no_sdl_backend.cpp)
target_compile_options(dabwick PRIVATE ${DABWICK_WARNINGS})
target_compile_definitions(dabwick PRIVATE DABWICK_WINDOW_PROGRAM="dabwick-window.exe")
target_link_libraries(dabwick PRIVATE dabwick_objects ${image_archives} ${system_libraries})
target_link_options(dabwick PRIVATE ${static_runtime})

add_executable(dabwick-window ${main_sources} src/platform/sdl_backend.cpp)
target_compile_options(dabwick-window PRIVATE ${DABWICK_WARNINGS})
target_include_directories(dabwick-window PRIVATE "${libs}/include/SDL2")
target_link_libraries(dabwick-window PRIVATE dabwick_objects ${image_archives}
  "${libs}/lib/libSDL2.a" setupapi winmm imm32 version oleaut32 gdi32 user32 ${system_libraries})
target_link_options(dabwick-window PRIVATE ${static_runtime})
add_dependencies(dabwick dabwick-window)

# The test suite as a Windows program, run under Wine (tests/windows/run_tests.sh), with
# GoogleTest built from the sources Debian's libgtest-dev ships.
option(DABWICK_WINDOWS_TESTS "Build the test suite for Windows" ON)
if(DABWICK_WINDOWS_TESTS)
  set(gtest /usr/src/googletest/googletest)
  add_library(windows_gtest STATIC ${gtest}/src/gtest-all.cc ${gtest}/src/gtest_main.cc)
  target_include_directories(windows_gtest PUBLIC ${gtest}/include PRIVATE ${gtest})
  file(GLOB TEST_SOURCES CONFIGURE_DEPENDS tests/*.cpp)
  include(tests/windows/excluded_tests.cmake)
  foreach(excluded ${DABWICK_WINDOWS_EXCLUDED_TESTS})
    list(FILTER TEST_SOURCES EXCLUDE REGEX ".*/tests/${excluded}$")
  endforeach()
  add_executable(dabwick_tests ${TEST_SOURCES} src/platform/sdl_backend.cpp)
  target_include_directories(dabwick_tests PRIVATE "${libs}/include/SDL2" tests/windows/include)
  # GCC 12 warns of overlaps and overflows in copies of the tests' strings that cannot happen,
  # and GoogleTest's own comparisons of mingw's types differ in sign.
  target_compile_options(dabwick_tests PRIVATE ${DABWICK_WARNINGS} -Wno-restrict -Wno-array-bounds
    -Wno-stringop-overflow -Wno-stringop-overread -Wno-sign-compare -include ${CMAKE_SOURCE_DIR}/tests/windows/test_compat.h)
  target_link_libraries(dabwick_tests PRIVATE dabwick_objects windows_gtest ${image_archives}
    "${libs}/lib/libSDL2.a" setupapi winmm imm32 version oleaut32 gdi32 user32 ${system_libraries})
  target_link_options(dabwick_tests PRIVATE -static -static-libgcc -static-libstdc++ -s)
  target_compile_definitions(dabwick_tests PRIVATE
    DABWICK_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    DABWICK_BINARY="$<TARGET_FILE:dabwick>"
    DABWICK_PEAK_MEMORY="")
  add_dependencies(dabwick_tests dabwick)
endif()

# The main loop's benchmark as a Windows program, for its pass under Wine against the native one
# (bench/windows_bench.sh).
if(DABWICK_BENCH)
  add_executable(dabwick_bench bench/loop_bench.cpp bench/bench_main.cpp
    src/platform/no_sdl_backend.cpp)
  target_compile_options(dabwick_bench PRIVATE ${DABWICK_WARNINGS})
  target_compile_definitions(dabwick_bench PRIVATE BENCHMARK_STATIC_DEFINE)
  target_link_libraries(dabwick_bench PRIVATE dabwick_objects "${libs}/lib/libbenchmark.a"
    ${image_archives} ${system_libraries} shlwapi)
  target_link_options(dabwick_bench PRIVATE -static -static-libgcc -static-libstdc++ -s)
endif()
