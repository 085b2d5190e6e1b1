// DOS-style names on a POSIX system: every existing component of a path is found whatever its
// case, so the user's folders may hold "BAT\A0.SPR" as bat/a0.spr.
#include "platform/dos_paths.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/kept_folder_names.h"
#include "platform/path_names.h"

namespace {

constexpr size_t kLongestHostPath = 4096;  // PATH_MAX on common systems

// Appends `part` to the path `out` as join does, in place, so that a long path costs its length
// once rather than once for every component.
void append_component(std::string& out, const std::string& part) {
  if (!out.empty() && out.back() != '/') out += '/';
  out += part;
}

}  // namespace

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

int change_directory(const std::string& dos_path) {
  const std::string path = resolve_path(dos_path);
  if (path.empty()) return kPathNotFound;
  if (chdir(path.c_str()) != 0) return error_code(errno, kPathNotFound);
  return kFileOk;
}

std::string resolve_path(const std::string& dos_path) { return resolve_components(dos_path, true); }

std::string resolve_components(const std::string& dos_path, bool match_last) {
  std::string path = dos_path;
  std::replace(path.begin(), path.end(), '\\', '/');
  // This system has one drive, so a drive letter ("C:\GAMES", "c:bat") names nothing more.
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
    path.erase(0, 2);
  std::string out = !path.empty() && path[0] == '/' ? "/" : "";
  // A name that is there as written has every folder on its way there as written too: one
  // look at the whole name instead of one for each folder.
  bool look_up = !exists(path);  // once a component is missing, nothing below it can exist
  size_t start = 0;
  std::string part;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    part.assign(path, start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const bool last = start > path.size();
    // No path longer than the system takes exists: looking past that length would cost a
    // look-up as long as the path for every component.
    if (out.size() + part.size() >= kLongestHostPath) look_up = false;
    if (look_up && (match_last || !last) && part != "." && part != "..") {
      const size_t before = out.size();
      append_component(out, part);
      const bool there = exists(out);
      out.resize(before);
      std::string found;
      if (!there && find_ignoring_case(out, part, found)) part = found;
      if (!there && found.empty()) look_up = false;
    }
    append_component(out, part);
  }
  return out;
}

std::string host_path_for(const std::string& dos_path, NameCase how) {
  if (how == NameCase::any) return resolve_path(dos_path);
  std::string path = dos_path;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
    path.erase(0, 2);
  return path;
}
