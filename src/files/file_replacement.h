// Replacing a set of files so that a failure never leaves a damaged document behind: every new
// file is written and synced under a temporary name first, and only then put in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/file_services.h"

struct FileToWrite {
  std::string path;
  std::vector<uint8_t> bytes;
  // The most of the old file that is kept to put back should a later rename fail: an old file
  // longer than any file of its kind is not read (and not put back).
  size_t old_limit = SIZE_MAX;
};

struct ReplacementResult {
  bool ok = true;
  std::string error;
  // For a failure, the file it stopped at and why, for callers that word their own messages:
  // the error code (FileError), kPathFileAccess for a folder where the file belongs and
  // kPermissionDenied for a write-protected file.
  std::string path;
  int code = 0;
};

// Writes every file of `files` under a temporary name; if all are written, renames them over
// their targets in the given order (so the file that makes a document whole can come last),
// then removes those of `stale` that exist. If writing fails, the temporary files are removed
// and nothing else is touched; if a rename fails, the files already replaced get their old
// contents back. A stale file that cannot be removed does not make the replacement fail.
// Before anything is written, a target that is a folder, a write-protected file or no regular
// file at all (a pipe, a device) refuses the whole replacement. The error is short, for a line of a
// message box, and names the file by its last part: "BAT.kve is read-only", "the disk is full",
// "could not write a0.spr", "could not replace BAT.kve", "a folder stands where a0.spr belongs",
// "a0.spr: not a regular file".
//
// With `journal` (a save of an enemy, its lock file held exclusively), the journal of the
// renames is written to the lock file and synced before the first rename and emptied after the
// last step (save_journal.h), so that a save cut short between the two is finished later.
struct ReplacementJournal {
  int handle = -1;     // the lock file, held
  std::string folder;  // the enemy's folder, which the journal's paths are relative to
};
ReplacementResult replace_files(const FileServices& disk, const std::vector<FileToWrite>& files,
                                const std::vector<std::string>& stale,
                                const ReplacementJournal* journal = nullptr);

// Makes `folder` if it is missing; `created` tells whether this call made it, so that a save
// that fails later can take it away again. Errors as short: "could not create BAT", "the disk
// is full", "a file stands where BAT belongs".
ReplacementResult ensure_folder(const FileServices& disk, const std::string& folder, bool& created);
