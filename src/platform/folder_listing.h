// Listings of a folder for the file dialog: searches by DOS pattern and attribute, kept between
// calls, and the sorted names of a folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_errors.h"
#include "platform/folder_entries.h"

// State of a find_file listing, kept by the caller between calls. The folder's entries are
// kept too: a new search in the same folder, while its change times and size are as they were,
// reuses them instead of reading and sorting the folder again.
// The names of a reading are kept in the order the folder gives them; a search puts its
// results in name order only as far as they are asked for (the file dialog shows a few hundred
// of a folder that may hold a hundred thousand).
struct MatchedEntries {
  std::string pattern;
  int attribute_mask = 0;
  std::vector<uint32_t> results;  // indices into FolderEntries::names
  size_t sorted = 0;              // results[0, sorted) are in name order, the rest after them
};
struct DirectorySearch {
  FolderEntries kept;
  std::vector<MatchedEntries> matched;  // the searches made in `kept` so far
  size_t current = 0;                   // the search under way, an index into `matched`
  size_t next = 0;
  bool active = false;
};

// The next entry matching `pattern` (a DOS pattern such as "*.kve", case-insensitive) with the
// attribute mask: 16 lists ".", "..", then folders by name; 32 lists regular files by name. An
// empty pattern continues the last search; the empty string means no further entry.
std::string find_file(DirectorySearch& search, const std::string& pattern, int attribute_mask);
// The kept listing is read again at the next search: this program has written into its folder,
// and a file system whose times are coarse, or those of another machine, might not show it.
void forget_listing(DirectorySearch& search);
bool dos_pattern_matches(const std::string& pattern, const std::string& name);
std::vector<std::string> list_directory(const std::string& dos_path);  // names, sorted
