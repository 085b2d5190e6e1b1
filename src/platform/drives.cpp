// The one drive of a POSIX system, and the current directory as a DOS program sees it.
#include "platform/dos_paths.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

std::string take_host_root(std::string& path) {
  // This system has one drive, so a drive letter ("C:\GAMES", "c:bat") names nothing more.
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
    path.erase(0, 2);
  if (path.empty() || path[0] != '/') return "";
  path.erase(0, 1);
  return "/";
}

std::string current_directory() {
  std::string buffer(256, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > 65536) return "";
    buffer.resize(buffer.size() * 2);
  }
  std::string path = buffer.c_str();
  if (!path.empty() && path[0] == '/') path.erase(0, 1);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

char current_drive() { return 'C'; }
int drive_count() { return 0; }
void change_drive(char) {}
