// The file services that saving and loading use, gathered in one record so that a test can put
// failing or in-memory ones in place of the real disk (directory.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Every call takes the editor's DOS-style paths ("BAT\a0.spr") and returns 0 or an error code
// (FileError) unless it answers a question.
struct FileServices {
  std::function<int(const std::string& path, std::vector<uint8_t>& bytes)> read_file;
  // As read_file, refusing a file longer than `limit` with kFileTooLarge before it takes that
  // much memory; left empty, read_file is used and its bytes measured afterwards.
  std::function<int(const std::string& path, size_t limit, std::vector<uint8_t>& bytes)>
      read_file_at_most;
  // Writes a temporary file beside `path`; `temp_path` names it, even on failure when a
  // partial file may be left.
  std::function<int(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string& temp_path)>
      write_temp;
  // Puts a written file's bytes on the disk itself (fsync), so that a power cut after the
  // rename cannot leave an empty or half-written file under the old name.
  std::function<int(const std::string& path)> sync_file;
  std::function<int(const std::string& temp_path, const std::string& path)> commit;  // rename
  // Makes the renames into the folder that holds `path` last through a power cut; a folder that
  // cannot be synced is no failure.
  std::function<void(const std::string& path)> sync_folder;
  std::function<int(const std::string& path)> remove_file;
  std::function<int(const std::string& path)> make_directory;
  std::function<int(const std::string& path)> remove_directory;  // only if empty
  std::function<bool(const std::string& path)> file_exists;
  std::function<bool(const std::string& path)> directory_exists;
  // True for the root of the file system, where nothing is saved; may be left empty.
  std::function<bool(const std::string& folder)> is_root_folder;
  // An existing file the user has write-protected; saving must not replace it. A disk that
  // knows no protection can leave it as it is.
  std::function<bool(const std::string& path)> read_only = [](const std::string&) { return false; };
  // A pipe, device or socket (or a link to one) at `path`, which no file may replace.
  std::function<bool(const std::string& path)> special_file = [](const std::string&) {
    return false;
  };

  // The lock file of an enemy (save_journal.h): locked shared or `exclusive`, made when missing
  // if `create`, waiting for other processes; a handle, kNoLock (-1) when there is none,
  // kLockBusy (-2), or kLockGone (-3) when it went while waited for (platform/file_lock.h). A disk
  // left with these takes no locks and keeps no journal. The lock file is removed with remove_file
  // while it is held. `made` tells that this call made the lock file and no other process held
  // it before (platform/file_lock.h); anything less certain leaves it false.
  std::function<int(const std::string& path, bool exclusive, bool create, bool& made)> lock =
      [](const std::string&, bool, bool, bool& made) {
        made = false;
        return -1;
      };
  std::function<void(int handle)> unlock = [](int) {};
  // What the locked file holds, and the file replaced by `bytes` and synced (none empties it).
  std::function<int(int handle, std::vector<uint8_t>& bytes)> read_locked;
  std::function<int(int handle, const std::vector<uint8_t>& bytes)> write_locked;
  // True when a write to `path` lands outside `folder` through a symbolic link
  // (platform/directory.h, written_outside); may be left empty, when none does.
  std::function<bool(const std::string& path, const std::string& folder)> written_outside;
  // True for a name write_temp gives (its last component only); may be left empty, and any name
  // is taken for one.
  std::function<bool(const std::string& name)> temp_name;
  // `path` as the file found under it whatever its case (a name a journal holds, which every
  // finisher must find alike); may be left empty, and the name is taken as it is.
  std::function<std::string(const std::string& path)> found_path;
  // Removes from `folder` the temporary files write_temp made for any of `names` and left.
  std::function<void(const std::string& folder, const std::vector<std::string>& names)>
      remove_leftover_temps = [](const std::string&, const std::vector<std::string>&) {};
};

// The real disk.
FileServices system_file_services();
// The real disk for the commands: what they write goes to the names exactly as the command
// line gives them (platform/directory.h, NameCase); what they read is still found whatever its
// case when no file has the name as written.
FileServices command_file_services();

// `path` read through disk.read_file_at_most (or read_file); kFileTooLarge beyond `limit`.
int read_file_bounded(const FileServices& disk, const std::string& path, size_t limit,
                      std::vector<uint8_t>& bytes);

// A temporary file beside `path`, written and then synced; on failure `temp_path` still names
// what may be left.
int write_synced_temp(const FileServices& disk, const std::string& path,
                      const std::vector<uint8_t>& bytes, std::string& temp_path);
// The temporary file renamed over `path`, then the rename made to last.
int commit_lasting(const FileServices& disk, const std::string& temp_path, const std::string& path);
