/*
 * Swaps the running process for a window program, looking in the executable's own folder, read
 * from /proc, before the libexec one.
 */
#include "platform/window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

std::string own_program_folder() {
  std::string buffer(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // A completely filled buffer may hold a cut path, so it counts as failure.
  if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return "";
  buffer.resize(static_cast<size_t>(n));
  return buffer.substr(0, buffer.rfind('/') + 1);
}

int exec_window_program(const char* name, char** argv) {
  const std::string folder = own_program_folder();
  int error = ENOENT;
  for (const std::string& place : {folder, folder + "../libexec/dabwick/"}) {
    if (folder.empty()) break;
    const std::string program = place + name;
    execv(program.c_str(), argv);
    // A missing second candidate must not hide why the first failed, such as EACCES.
    if (errno != ENOENT) error = errno;
  }
  std::fprintf(stderr, "dabwick: the window program %s could not be started (%s)\n", name,
               std::strerror(error));
  return 1;
}
