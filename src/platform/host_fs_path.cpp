/*
 * Passes path text between strings, filesystem paths and fopen without re-encoding it.
 */
#include "platform/host_fs_path.h"

std::filesystem::path host_fs_path(const std::string& path) { return path; }

std::string host_fs_string(const std::filesystem::path& path) { return path.string(); }

std::string host_fs_generic_string(const std::filesystem::path& path) {
  return path.generic_string();
}

std::FILE* open_host_file(const std::string& path, const char* mode) {
  // Null when the open fails; otherwise the caller must fclose the stream.
  return std::fopen(path.c_str(), mode);
}
