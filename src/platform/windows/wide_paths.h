// Paths between the program, which keeps them in UTF-8 with "/" or "\" separators, and Windows,
// whose calls take UTF-16. A path too long for the plain calls gets the long-path prefix.
#pragma once

#include <filesystem>
#include <string>

std::wstring wide_text(const std::string& utf8);
std::string utf8_text(const std::wstring& wide);
// `path` as Windows takes it: "\" separators, a bare drive ("C:", "C:name") taken from the
// drive's root, and "\\?\" before an absolute path of more than the plain calls' 259 characters.
std::wstring wide_path(const std::string& path);
// A path Windows gave, in the program's form: UTF-8, "/" separators, no long-path prefix.
std::string program_path(const std::wstring& wide);
