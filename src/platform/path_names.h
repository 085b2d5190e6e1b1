// What the file services share: names compared whatever their case, the listing order, host
// paths joined and split, hidden names, and the editor's error code for a failed call.
#pragma once

#include <dirent.h>

#include <string>

#include "platform/file_errors.h"

// Bytes in one component of a path where the file system does not tell.
constexpr long kCommonLongestName = 255;

// The program keeps the "C" locale, where only A to Z have a lower case: folded here without
// a call to the library for every byte, which cost most of a listing's sort and search.
inline char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(const std::string& a, const std::string& b);
// Listing order: alphabetical whatever the case, so "Bat" and "bird" sit together; names that
// differ only in case keep a fixed order.
bool name_order(const std::string& a, const std::string& b);
bool has_wildcard(const std::string& s);
std::string join(const std::string& folder, const std::string& name);
// Splits an operating-system path at its last "/": the folder ("" for the current one) and
// the name.
void split_path(const std::string& path, std::string& folder, std::string& name);
std::string folder_or_current(const std::string& folder);
bool is_directory(const std::string& path);
bool exists(const std::string& path);  // anything at `path`, a dangling link too
// Names starting with "." are hidden on this system, as hidden files were never listed by the
// editor's own file searches; they also hide the temporary files of a save in progress.
bool hidden(const std::string& name);
// The editor's code for the system's `error`; `when_missing` for a name that is not there.
int error_code(int error, int when_missing);
// The same for a call on `path`: a missing file is "file not found" when its folder exists,
// otherwise "path not found".
int file_error(int error, const std::string& path);

// Calls visit(name) for every entry of `folder` but "." and "..", in the folder's order;
// nothing when it cannot be read.
template <class Visit>
void each_name_in(const std::string& folder, Visit visit) {
  DIR* d = opendir(folder_or_current(folder).c_str());
  if (d == nullptr) return;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") visit(name);
  }
  closedir(d);
}
