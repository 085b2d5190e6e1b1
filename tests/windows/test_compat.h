// What the tests take from POSIX that Windows names otherwise, given to every test file of the
// Windows build (-include). A test that needs more is left out or skipped, and says why
// (tests/windows/excluded_tests.cmake, tests/windows/skipped_tests.txt).
#pragma once

#include <stdlib.h>

inline int setenv(const char* name, const char* value, int replace) {
  if (!replace && getenv(name) != nullptr) return 0;
  return _putenv_s(name, value);
}
inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
// No user is the superuser whom write protection does not bind.
inline int geteuid() { return 1000; }

#include <direct.h>
#include <errno.h>
#include <io.h>
#include <string.h>

// A new folder named by `templ` with its closing XXXXXX made unique.
inline char* mkdtemp(char* templ) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[4096];
    strncpy(name, templ, sizeof name - 1);
    name[sizeof name - 1] = '\0';
    if (_mktemp_s(name, strlen(name) + 1) != 0) return nullptr;
    if (_mkdir(name) == 0) {
      strcpy(templ, name);
      return templ;
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

// No process is forked or given another root on Windows; a test takes these paths only as the
// superuser, which geteuid above never says it is.
inline int fork() {
  errno = ENOSYS;
  return -1;
}
inline int chroot(const char*) {
  errno = ENOSYS;
  return -1;
}
inline int waitpid(int, int*, int) {
  errno = ENOSYS;
  return -1;
}
