#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/directory.h"

namespace {

constexpr int kPollMs = 2;

// The folder part looked up as every path is (whatever its case), the name kept as it is: a
// name that is missing is then missed at once, without a search of the folder.
std::string exact_path(const std::string& dos_path) {
  const size_t cut = dos_path.find_last_of("\\/");
  if (cut == std::string::npos) return dos_path;
  const std::string name = dos_path.substr(cut + 1);
  if (cut == 0) return "/" + name;
  const std::string folder = resolve_path(dos_path.substr(0, cut));
  if (folder.empty()) return name;
  return (folder == "/" ? "" : folder) + "/" + name;
}

constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

// The lock file made new: `made` says so. It is made with O_EXCL, so a file that was there is
// never taken for a new one; one that goes between the two opens is made again.
int make_lock(const std::string& path, bool& made) {
  constexpr int kTries = 16;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0644);
    if (fd >= 0) {
      made = true;
      note_entry_made(path);
      return fd;
    }
    if (errno != EEXIST) return -1;
    fd = open(path.c_str(), O_RDWR | kOpenFlags);
    if (fd >= 0 || errno != ENOENT) return fd;
  }
  return -1;
}

int open_lock(const std::string& path, bool create, bool& made) {
  made = false;
  if (create) {
    if (const int fd = make_lock(path, made); fd >= 0) return fd;
  }
  // Whatever make_lock could not settle goes the plain way, and counts as not made.
  const int fd = open(path.c_str(), O_RDWR | kOpenFlags | (create ? O_CREAT : 0), 0644);
  if (fd >= 0 && create) note_entry_made(path);
  if (fd >= 0 || errno == ENOENT || errno == ELOOP) return fd;
  return open(path.c_str(), O_RDONLY | kOpenFlags);  // a folder the user may not write: read only
}

// A regular file of one link (none when its holder removed it meanwhile): nothing written through
// it reaches another file.
bool usable_lock(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink <= 1;
}

// The lock file is removed by the save that holds it as it ends: a lock taken on a file that
// is no longer the one under its name is of no use, and is taken again.
bool still_in_place(int fd, const std::string& path) {
  struct stat held {
  }, named{};
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

long elapsed_ms(const timespec& since) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1000000;
}

}  // namespace

int lock_file(const std::string& dos_path, bool exclusive, bool create, bool* made) {
  const std::string path = exact_path(dos_path);
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  if (made != nullptr) *made = false;
  for (bool waited = false;; waited = true) {
    bool made_now = false;
    const int fd = open_lock(path, create, made_now);
    if (fd < 0 && errno == ELOOP) return kLockNotFile;  // a symbolic link, dangling or not
    if (fd < 0) return waited ? kLockGone : kNoLock;
    if (!usable_lock(fd)) {
      close(fd);
      return kLockNotFile;
    }
    // Polled rather than waited for, so that a process that never lets go (stopped, say)
    // costs a failed save, not a hung editor. A file this call made that another process
    // locked first (it opened it in between) counts as not made.
    while (flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      made_now = false;
      if ((errno != EWOULDBLOCK && errno != EINTR) || elapsed_ms(start) > kLockWaitMs) {
        const bool busy = errno == EWOULDBLOCK || errno == EINTR;
        close(fd);
        return busy ? kLockBusy : kNoLock;  // kNoLock: a file system without locks
      }
      const timespec pause{0, kPollMs * 1000000L};
      nanosleep(&pause, nullptr);
    }
    if (still_in_place(fd, path)) {
      // The new entry is not synced on its own: the temporary files are written and synced
      // after it, and a journalling file system (ext4's) keeps entries in the order they were
      // made, so no temporary file outlasts a power cut that loses it.
      if (made != nullptr) *made = made_now;
      return fd;
    }
    close(fd);
  }
}

void unlock_file(int fd) {
  if (fd >= 0) close(fd);
}

int read_locked_file(int fd, std::vector<uint8_t>& bytes, size_t limit) {
  bytes.clear();
  struct stat st {};
  if (fstat(fd, &st) != 0) return kPathFileAccess;
  if (static_cast<uint64_t>(st.st_size) > limit) return kFileTooLarge;
  uint8_t chunk[4096];
  for (off_t at = 0;;) {
    const ssize_t n = pread(fd, chunk, sizeof chunk, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return kPathFileAccess;
    if (n == 0) return kFileOk;
    if (bytes.size() + static_cast<size_t>(n) > limit) return kFileTooLarge;  // grown meanwhile
    bytes.insert(bytes.end(), chunk, chunk + n);
    at += n;
  }
}

int write_locked_file(int fd, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return ftruncate(fd, 0) == 0 ? kFileOk : kPathFileAccess;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 && (errno == ENOSPC || errno == EFBIG) ? kDiskFull : kPathFileAccess;
    done += static_cast<size_t>(n);
  }
  if (ftruncate(fd, off_t(bytes.size())) != 0 || fsync(fd) != 0)
    return errno == ENOSPC ? kDiskFull : kPathFileAccess;
  return kFileOk;
}

bool FolderHold::take(const std::string& dos_path) {
  release();
  const std::string path = resolve_path(dos_path);
  if (path.empty()) return false;
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Alone when it can be held exclusively for a moment; then it is shared like the others'. An
  // editor that is itself trying that moment is waited for, briefly.
  const bool alone = flock(fd, LOCK_EX | LOCK_NB) == 0;
  constexpr int kTries = 50;
  for (int t = 0; flock(fd, LOCK_SH | LOCK_NB) != 0; ++t) {
    // A file system (or a system) without locks: no editor can hold anything there.
    const bool no_locks = errno != EWOULDBLOCK && errno != EINTR;
    if (no_locks || t == kTries) {
      close(fd);
      return !no_locks && !alone;
    }
    const timespec pause{0, kPollMs * 1000000L};
    nanosleep(&pause, nullptr);
  }
  fd_ = fd;
  return !alone;
}

void FolderHold::release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}
