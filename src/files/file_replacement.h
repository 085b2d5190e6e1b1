// Replacing a set of files so that a failure never leaves a damaged document behind: every new
// file is written and synced under a temporary name first, and only then put in place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_services.h"

struct FileToWrite {
  std::string path;
  std::vector<uint8_t> bytes;
};

struct ReplacementResult {
  bool ok = true;
  std::string error;
};

// Writes every file of `files` under a temporary name; if all are written, renames them over
// their targets in the given order (so the file that makes a document whole can come last),
// then removes those of `stale` that exist. If writing fails, the temporary files are removed
// and nothing else is touched; if a rename fails, the files already replaced get their old
// contents back. A stale file that cannot be removed does not make the replacement fail.
ReplacementResult replace_files(const FileServices& disk, const std::vector<FileToWrite>& files,
                                const std::vector<std::string>& stale);
