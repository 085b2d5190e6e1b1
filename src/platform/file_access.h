// Files read whole, asked about, removed; folders made and removed. Each takes the editor's
// DOS-style name, or the host's name as written (NameCase::exact).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_paths.h"
#include "platform/file_errors.h"

int read_whole_file(const std::string& dos_path, std::vector<uint8_t>& bytes);
// As read_whole_file, but a file longer than `limit` bytes is refused with kFileTooLarge after
// at most `limit` + 1 bytes were read, so no size on disk decides how much memory a read takes.
int read_file_at_most(const std::string& dos_path, size_t limit, std::vector<uint8_t>& bytes);
int remove_file(const std::string& dos_path, NameCase how = NameCase::any);
int make_directory(const std::string& dos_path, NameCase how = NameCase::any);
int remove_directory(const std::string& dos_path,
                     NameCase how = NameCase::any);  // only if empty
bool file_exists(const std::string& dos_path, NameCase how = NameCase::any);
bool directory_exists(const std::string& dos_path, NameCase how = NameCase::any);
// Something that is neither a regular file nor a folder (a pipe, a device, a socket, or a link
// to one) stands at `dos_path`: a write must not put a file in its place.
bool special_file_exists(const std::string& dos_path, NameCase how = NameCase::any);
// An existing file (or the file a link names) that the user may not write: no write bit at
// all, or none that lets this user write it. Such a file is kept as it is by write_temp_file.
bool file_read_only(const std::string& dos_path, NameCase how = NameCase::any);
// A file the user has write-protected is never replaced: the rename that puts a new file in
// place asks only the folder's permission, so the file's own is asked here. A file without any
// write bit counts as protected even for the superuser, whom access() lets through, as a DOS
// read-only attribute stopped every program. `path` is a host path.
bool write_protected(const std::string& path);
