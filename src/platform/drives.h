// The drives of the system, for the directory functions: where a path's root ends. The DOS
// calls of directory.h that name drives (current_drive, drive_count, change_drive) and the
// current directory live beside this, in drives.cpp and its Windows form.
#pragma once

#include <string>

// Takes from the front of `path` (with "/" separators) what names its drive or root, and
// returns it as the start of the host path: "/" for an absolute path, "" for a relative one.
// A single drive (POSIX) drops a drive letter; Windows keeps it ("C:/").
std::string take_host_root(std::string& path);
