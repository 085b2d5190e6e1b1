// Questions about folders on Windows: the root of a drive or share, and a current folder that
// was removed under the editor (which Windows itself refuses, but a share or Wine allows).
#include "platform/folder_state.h"

#include <windows.h>

#include "platform/directory.h"
#include "platform/dos_paths.h"
#include "platform/windows/wide_paths.h"

bool is_root_folder(const std::string& dos_folder) {
  const std::string path = dos_folder.empty() ? "." : resolve_path(dos_folder);
  const std::wstring wide = wide_path(path);
  const DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return false;
  std::wstring full(n, L'\0');
  const DWORD used = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  if (used == 0 || used >= n) return false;
  full.resize(used);
  if (GetFileAttributesW(full.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  std::string rest = program_path(full);
  const std::string root = take_host_root(rest);
  return !root.empty() && (rest.empty() || rest == "/");
}

bool current_folder_deleted() {
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring w(n, L'\0');
  if (n == 0 || GetCurrentDirectoryW(n, w.data()) == 0) return false;
  w.resize(w.find(L'\0'));
  return GetFileAttributesW(w.c_str()) == INVALID_FILE_ATTRIBUTES &&
         GetLastError() == ERROR_FILE_NOT_FOUND;
}
