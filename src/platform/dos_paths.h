// Paths named the DOS way ("BAT\a0.spr") as the host's paths: "\" becomes "/" and an existing
// file or folder is found whatever the case of its name; and the current folder.
#pragma once

#include <string>

// The drives and the current directory as DOS named them (drives.cpp, and its Windows form).
std::string current_directory();  // absolute, without the drive and the leading "\"
char current_drive();             // 'C' where there are no drives
int drive_count();                // the last drive letter (A = 1); 0: no drive letters
void change_drive(char letter);   // no drives to change to: does nothing
// Takes from the front of `path` (with "/" separators) what names its drive or root, and
// returns it as the start of the host path: "/" for an absolute path, "" for a relative one.
// A single drive (POSIX) drops a drive letter; Windows keeps it ("C:/").
std::string take_host_root(std::string& path);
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
