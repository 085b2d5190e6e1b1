# The test files the Windows build leaves out, each with why.
set(DABWICK_WINDOWS_EXCLUDED_TESTS
  # Watches the files of a save with inotify and kills the program with SIGKILL in the middle;
  # under Wine the kill test of Save As is tests/windows/save_kill.sh.
  save_kill_test.cpp
  # Limits the file size with setrlimit (RLIMIT_FSIZE), which Windows does not have.
  files_disk_safety_test.cpp
  # Make named pipes (mkfifo) or fork processes, which Windows does not have, or hand the
  # standard library's paths to std::string, which needs UTF-16 to UTF-8 there.
  platform_directory_test.cpp
  platform_folder_reading_test.cpp
  user_files_test.cpp
  batch_export_test.cpp
  kit_test.cpp
  # Plants symbolic links, hard links and named pipes and locks with flock, which Wine cannot
  # make or does otherwise (the same rules are kept by the Windows calls: posix_calls.h).
  hostile_folder_test.cpp
)
