# The programs are installed without their debug information, which is nine tenths of a
# RelWithDebInfo build's size. It is kept apart in the `debug` component, installed only when
# asked for (`cmake --install build --component debug`), under lib/debug/.build-id where gdb
# looks for it by the program's build id.
set(DABWICK_STRIP_FLAGS --strip-unneeded --remove-section=.comment --remove-section=.note)

function(dabwick_install_stripped target destination)
  install(TARGETS ${target} RUNTIME DESTINATION ${destination})
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>")
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" ${DABWICK_STRIP_FLAGS} \"${installed}\"
    COMMAND_ERROR_IS_FATAL ANY)")
  install(CODE "execute_process(COMMAND bash \"${CMAKE_SOURCE_DIR}/tools/keep_debug_info.sh\"
    \"${CMAKE_OBJCOPY}\" \"$<TARGET_FILE:${target}>\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/debug\"
    COMMAND_ERROR_IS_FATAL ANY)" COMPONENT debug EXCLUDE_FROM_ALL)
endfunction()
