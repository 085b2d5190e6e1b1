// Locks that every process on the machine sees (flock), for the files of one enemy: the lock
// file that saves of the enemy take in turn and that holds the journal of a save under way (the
// save that holds it removes it as it ends), and the hold an editor keeps on the enemy it has
// open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What lock_file returns instead of a descriptor.
constexpr int kNoLock = -1;       // no lock file there (and none was to be made), or none could be
constexpr int kLockBusy = -2;     // another process kept the lock for longer than kLockWaitMs
constexpr int kLockGone = -3;     // the file was there, held, and its holder removed it meanwhile
constexpr int kLockNotFile = -4;  // a link, a folder, a pipe or a file of several links is there
constexpr int kLockWaitMs = 20000;

// Opens the lock file `dos_path` (made when missing if `create`; only the folder part is looked
// up whatever its case, the name is taken as it is) and locks it, shared or `exclusive`,
// waiting while another process holds it in the other way. A lock file removed meanwhile by the
// process that held it is opened again, or found gone (kLockGone: a save ended while waited for).
// `made` (when given) tells that this call made the file it locked and locked it at the first
// try, so no other process can have held it: nothing of an earlier save can be beside it. The
// folder is synced once the file is made, so that it is still there after a power cut that
// keeps anything written after it. The lock file is never opened through a link, and one that is
// not a regular file of one link is neither locked nor changed (kLockNotFile): another's folder
// may have planted it to aim the save's writes at a file elsewhere.
int lock_file(const std::string& dos_path, bool exclusive, bool create, bool* made = nullptr);
void unlock_file(int fd);
// The bytes of a locked file, and the file replaced by `bytes` and put on the disk (fsync);
// empty bytes just empty it, which needs no sync. 0 or an error code (FileError); a file longer
// than `limit` is refused with kFileTooLarge before it is read.
int read_locked_file(int fd, std::vector<uint8_t>& bytes, size_t limit);
int write_locked_file(int fd, const std::vector<uint8_t>& bytes);

// A folder held, shared with other editors, for as long as this lives.
class FolderHold {
 public:
  FolderHold() = default;
  ~FolderHold() { release(); }
  FolderHold(const FolderHold&) = delete;
  FolderHold& operator=(const FolderHold&) = delete;
  FolderHold(FolderHold&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderHold& operator=(FolderHold&& other) noexcept {
    if (this != &other) {
      release();
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  // Holds `dos_path` (letting go of what was held); true when another process holds it too. A
  // folder that is not there is not held.
  bool take(const std::string& dos_path);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
