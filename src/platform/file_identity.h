// Whether two names lead to one file, so that a command never writes over what it reads.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/directory.h"

// What a name leads to, as a text that two names share exactly when they name one file: the
// file's device and number when it exists (links followed), else the place it would be, the
// name made absolute with "." and ".." and the links of its folders followed. `output`: the
// name is a command's output, taken exactly as written (NameCase::exact); else found whatever
// its case, as the editor finds names. The places of folders are kept in `folders`, so a
// command naming many files in one folder works its way along the folder's path once, however
// deep it lies.
struct FileIdentities {
  std::unordered_map<std::string, std::string> folders;  // a folder's name: its place
};
std::string file_identity(FileIdentities& kept, const std::string& name, bool output);

// True when `a` and `b` (DOS-style or the host's) name one file, as their identities tell.
bool names_same_file(const std::string& a, const std::string& b);
