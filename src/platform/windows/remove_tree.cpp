// A recovery folder removed with all it holds, on Windows. A file still open (the folder's own
// lock, held until the editor lets go of it after this) is only marked for deletion there and
// goes when it is closed, so its folders cannot be removed yet: they are removed when the
// last such file is closed (posix_calls.cpp), as a POSIX system removes them at once.
#include <windows.h>

#include <string>

#include "platform/recovery_store.h"
#include "platform/windows/posix_calls.h"
#include "platform/windows/wide_paths.h"

namespace {

// Removes what `folder` holds and then itself; false when something is left in it.
bool remove_contents_and_folder(const std::wstring& folder) {
  WIN32_FIND_DATAW entry;
  const HANDLE find = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &entry,
                                       FindExSearchNameMatch, nullptr, 0);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      const DWORD a = entry.dwFileAttributes;
      if (a & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(path.c_str(), a & ~DWORD(FILE_ATTRIBUTE_READONLY));
      // A link (a reparse point) goes itself; what it leads to is never followed.
      if ((a & FILE_ATTRIBUTE_DIRECTORY) && !(a & FILE_ATTRIBUTE_REPARSE_POINT))
        remove_contents_and_folder(path);
      else if (a & FILE_ATTRIBUTE_DIRECTORY)
        RemoveDirectoryW(path.c_str());
      else
        DeleteFileW(path.c_str());
    } while (FindNextFileW(find, &entry));
    FindClose(find);
  }
  if (RemoveDirectoryW(folder.c_str())) return true;
  if (GetLastError() == ERROR_DIR_NOT_EMPTY) remove_folder_when_emptied(program_path(folder));
  return false;
}

}  // namespace

void remove_tree(const std::string& path) {
  const std::wstring wide = wide_path(path);
  const DWORD a = GetFileAttributesW(wide.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return;
  if ((a & FILE_ATTRIBUTE_DIRECTORY) && !(a & FILE_ATTRIBUTE_REPARSE_POINT))
    remove_contents_and_folder(wide);
  else if (a & FILE_ATTRIBUTE_DIRECTORY)
    RemoveDirectoryW(wide.c_str());
  else
    DeleteFileW(wide.c_str());
}
