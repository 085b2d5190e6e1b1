// One reading of a folder, as a listing keeps it and the kept names may take it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One reading of a folder for find_file: ".", "..", the folders, then the files, each part in
// listing order, with what the folder was like when it was read.
struct FolderEntries {
  std::string folder;
  bool read = false;  // the stamp below is the folder's (false again once forget_listing)
  // Read when the folder's last change lay longer before than its times' resolution, so that
  // any later change moves them; an unsettled reading is read again at the next search.
  bool settled = false;
  uint64_t device = 0, inode = 0;
  std::pair<int64_t, int64_t> changed, modified;  // seconds and nanoseconds
  int64_t size = 0;
  std::vector<std::string> names;  // the files, then ".", ".." and the folders
  size_t file_count = 0;           // names before "."
  // The entries left out of `names` (hidden ones, and those neither a folder nor a file), in no
  // order: with them the reading holds every name, for KeptFolderNames to take.
  std::vector<std::string> unlisted;
};
