// Paths named the DOS way ("BAT\a0.spr") as the host's paths: "\" becomes "/" and an existing
// file or folder is found whatever the case of its name; and the current folder.
#pragma once

#include <string>

std::string current_directory();  // absolute, without the leading "/", with "\" separators
char current_drive();             // always 'C'
int drive_count();                // 0: no drive letters on this system
void change_drive(char letter);   // no drives to change to: does nothing
int change_directory(const std::string& dos_path);  // 0 or an error code

// A DOS-style path as the operating system path for it: "\" becomes "/", and every component
// that already exists under another case is spelled as it is on disk. The exact name is tried
// first; only a missing one makes its folder be read.
std::string resolve_path(const std::string& dos_path);

// How the functions below take a name: the editor's own DOS-style names are found whatever
// their case; the names a command line gives are the host's and are taken as written (only "\"
// still separates folders), so an output "Out.png" never lands on an existing "OUT.PNG".
enum class NameCase { any, exact };
// `dos_path` as the host path it stands for, the way `how` says.
std::string host_path_for(const std::string& dos_path, NameCase how);

// As resolve_path with `match_last`; without it the last component is kept as written, for the
// path a search pattern names: only the folders above it are matched whatever their case, as
// the pattern itself matches names whatever their case, so no folder is read to spell it.
std::string resolve_components(const std::string& dos_path, bool match_last);
