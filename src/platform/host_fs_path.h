// Paths as the program holds them (UTF-8 text) for the standard library's files and back. On
// POSIX systems these are the bytes as they are; on Windows (windows/host_fs_path.cpp) the
// library's narrow paths would be read in the system's code page, so UTF-8 is converted.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

std::filesystem::path host_fs_path(const std::string& path);
std::string host_fs_string(const std::filesystem::path& path);
std::string host_fs_generic_string(const std::filesystem::path& path);  // "/" separators
// std::fopen of the file `path` names.
std::FILE* open_host_file(const std::string& path, const char* mode);
