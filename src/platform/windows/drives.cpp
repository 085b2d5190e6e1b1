// The drives of Windows as the DOS calls name them: letters kept in paths, the current drive
// and its directory, and the drives listed up to the last one present.
#include "platform/dos_paths.h"

#include <windows.h>

#include <cctype>

#include "platform/windows/wide_paths.h"

namespace {

bool drive_letter_at(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// The current directory in the program's form ("C:/GAMES/KV"), "" when it cannot be told.
std::string current_path() {
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return "";
  std::wstring w(n, L'\0');
  const DWORD used = GetCurrentDirectoryW(n, w.data());
  if (used == 0 || used >= n) return "";
  w.resize(used);
  return program_path(w);
}

}  // namespace

std::string take_host_root(std::string& path) {
  if (drive_letter_at(path)) {
    // "C:name" (the current folder of drive C for DOS) is taken from the drive's root.
    const std::string root = std::string(1, static_cast<char>(std::toupper(path[0]))) + ":/";
    path.erase(0, path.size() > 2 && path[2] == '/' ? 3 : 2);
    return root;
  }
  if (path.rfind("//", 0) == 0) {
    // A network share: "//server/share/" is its root.
    const size_t server_end = path.find('/', 2);
    const size_t share_end =
        server_end == std::string::npos ? std::string::npos : path.find('/', server_end + 1);
    const std::string root =
        share_end == std::string::npos ? path + "/" : path.substr(0, share_end + 1);
    path.erase(0, share_end == std::string::npos ? path.size() : share_end + 1);
    return root;
  }
  if (path.empty() || path[0] != '/') return "";
  path.erase(0, 1);
  return "/";  // the root of the current drive
}

std::string current_directory() {
  std::string path = current_path();
  take_host_root(path);
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

char current_drive() {
  const std::string path = current_path();
  return drive_letter_at(path) ? static_cast<char>(std::toupper(path[0])) : 'C';
}

// As DOS told the last drive letter, not how many drives there are: the file dialog lists the
// letters up to it (a letter without a drive is passed over when picked).
int drive_count() {
  const DWORD present = GetLogicalDrives();
  int last = 0;
  for (int d = 0; d < 26; ++d)
    if (present & (1u << d)) last = d + 1;
  return last;
}

void change_drive(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return;
  // "X:" alone is the current directory the system keeps for that drive, or its root.
  const wchar_t drive[] = {static_cast<wchar_t>(std::toupper(letter)), L':', L'\0'};
  SetCurrentDirectoryW(drive);
}
