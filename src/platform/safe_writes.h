// Writes that never leave a damaged file: a temporary file beside the target, synced, renamed
// over it in one step, the rename made to last; and what a save cut short left behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_paths.h"
#include "platform/file_errors.h"

// Makes a write that runs into a file-size limit or into a closed pipe fail with an error
// (EFBIG, EPIPE) instead of ending the program, so that such a save fails like one onto a full
// disk and the document in memory is kept. Called once, when the program starts.
void survive_failed_writes();

// Writes `bytes` to a temporary file beside `dos_path` and leaves it for sync_file and
// commit_file; returns 0 or an error code. The temporary name is returned in `temp_path`: it
// is hidden and at most a few bytes longer than the target's, never longer than the folder
// takes, so every name that fits can be saved; a name too long for the folder fails here. A
// target that is write-protected (file_read_only) is refused with kPermissionDenied and
// nothing is written.
int write_temp_file(const std::string& dos_path, const std::vector<uint8_t>& bytes,
                    std::string& temp_path, NameCase how = NameCase::any);
// True for a name write_temp_file gives some file: "." + a name + "~" + four of 0-9 and a-z.
bool is_temp_file_name(const std::string& name);
// Puts a written file's bytes on the disk itself (fsync); 0 or an error code.
int sync_file(const std::string& dos_path, NameCase how = NameCase::any);
// Renames the temporary file over `dos_path` in one step. Both follow a symbolic link at
// `dos_path` (a chain of them, relative ones from the link's folder) to the file it names: that
// file is written, in its own folder, and the link stays.
int commit_file(const std::string& temp_path, const std::string& dos_path,
                NameCase how = NameCase::any);
// True when a write to `dos_path` would land outside the folder `dos_folder` ("" for the current
// one): `dos_path` is a symbolic link, or lies in a folder reached through one, whose file (as
// commit_file follows it) is elsewhere, or is a link that cannot be followed to its end. A
// shared folder must not aim a save at another file the user can write.
bool written_outside(const std::string& dos_path, const std::string& dos_folder);
// Makes the renames into the folder of the file `dos_path` names (through links, as
// commit_file) last through a power cut. Some file systems cannot sync a folder; the rename has
// happened anyway, so that is no failure.
void sync_folder_of(const std::string& dos_path, NameCase how = NameCase::any);
// All four in turn: written, synced, renamed into place, the rename made to last.
int write_whole_file(const std::string& dos_path, const std::vector<uint8_t>& bytes);
// Removes from `dos_folder` ("" for the current one) the files that write_temp_file names for
// any of `names` (a save that was ended before it renamed them left them).
void remove_leftover_temps(const std::string& dos_folder, const std::vector<std::string>& names);
