// The program's UTF-8 paths as UTF-16 ones for the standard library, and back.
#include "platform/host_fs_path.h"

#include "platform/windows/wide_paths.h"

std::filesystem::path host_fs_path(const std::string& path) { return wide_text(path); }

std::string host_fs_string(const std::filesystem::path& path) { return utf8_text(path.wstring()); }

std::string host_fs_generic_string(const std::filesystem::path& path) {
  return utf8_text(path.generic_wstring());
}

std::FILE* open_host_file(const std::string& path, const char* mode) {
  return _wfopen(wide_path(path).c_str(), wide_text(mode).c_str());
}
