// Reading, asking about and removing files, and making and removing folders, on a POSIX system;
// failures come back as error codes.
#include "platform/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

#include "platform/folder_listing.h"
#include "platform/kept_folder_names.h"
#include "platform/path_names.h"

namespace {

// Bare entry names without their folder, each list sorted by name_order. The kind is that of a
// link's target, so a link to a folder counts as a folder.
struct FolderListing {
  std::vector<std::string> folders, files;
};

// A folder that can't be opened gives the same empty listing as one with no match, so a caller
// that must tell them apart checks the folder first, as remove_matching does.
FolderListing list_matching(const std::string& folder, const std::string& pattern) {
  FolderListing out;
  const std::string path = folder_or_current(folder);
  DIR* d = opendir(path.c_str());
  if (d == nullptr) return out;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (hidden(name) || !dos_pattern_matches(pattern, name)) continue;
    struct stat st;
    // Looked up relative to the open folder, so no path has to be built. Flag 0 follows links: a
    // dangling one fails here and is skipped.
    if (fstatat(dirfd(d), e->d_name, &st, 0) != 0) continue;
    if (S_ISDIR(st.st_mode)) out.folders.push_back(name);
    if (S_ISREG(st.st_mode)) out.files.push_back(name);
  }
  closedir(d);
  std::sort(out.folders.begin(), out.folders.end(), name_order);
  std::sort(out.files.begin(), out.files.end(), name_order);
  return out;
}

// Takes a host path, already resolved. The names are gathered before the first unlink, so the
// folder isn't read while it changes. A failure doesn't stop the loop: if the second of three
// files can't be removed, the first and third still go and the second's error is returned.
int remove_matching(const std::string& path) {
  std::string folder, pattern;
  split_path(path, folder, pattern);
  if (!folder.empty() && !is_directory(folder)) return kPathNotFound;
  const FolderListing listing = list_matching(folder, pattern);
  if (listing.files.empty()) return kFileNotFound;
  int result = kFileOk;
  for (const std::string& name : listing.files) {
    const std::string file = join(folder, name);
    if (unlink(file.c_str()) == 0)
      note_entry(file, false);
    else if (result == kFileOk)
      result = file_error(errno, file);
  }
  return result;
}

}  // namespace

// The mode bits are tested apart from access because root passes W_OK even on a 0444 file. With
// 0644, 0644 & 0222 is 0200, so access decides for this user.
bool write_protected(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

int read_whole_file(const std::string& dos_path, std::vector<uint8_t>& bytes) {
  return read_file_at_most(dos_path, SIZE_MAX, bytes);
}

// `bytes` is replaced only on success; after any error it still holds what the caller had.
int read_file_at_most(const std::string& dos_path, size_t limit, std::vector<uint8_t>& bytes) {
  const std::string path = resolve_path(dos_path);
  if (path.empty()) return kPathNotFound;
  // Non-blocking, so that a name typed for a pipe or device cannot hang the editor at the
  // open; anything but a regular file is then refused.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return file_error(errno, path);
  struct stat st;
  // Asks about the open descriptor, not the path, so the file checked is the one read even if the
  // name is replaced meanwhile.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return kPathFileAccess;
  }
  // The size on disk refuses a long file before anything is read; a file that grows while it is
  // read is stopped one byte past the limit.
  if (static_cast<uint64_t>(st.st_size) > limit) {
    close(fd);
    return kFileTooLarge;
  }
  // With a limit of 10, up to 11 bytes are read, and the eleventh proves the file too long.
  // SIZE_MAX means no limit and is kept as it is, since adding 1 would wrap to 0 and nothing would
  // be read.
  const size_t most = limit == SIZE_MAX ? SIZE_MAX : limit + 1;
  std::vector<uint8_t> data;
  int error = 0;
  try {
    data.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[65536];
    while (data.size() < most) {
      const ssize_t n = read(fd, chunk, std::min(sizeof chunk, most - data.size()));
      if (n < 0 && errno == EINTR) continue;
      // Kept at once, as close may change errno before the error is turned into a code.
      if (n < 0) error = errno;
      if (n <= 0) break;
      data.insert(data.end(), chunk, chunk + n);
    }
  } catch (const std::bad_alloc&) {
    error = ENOMEM;
  }
  close(fd);
  if (error != 0) return file_error(error, path);
  if (data.size() > limit) return kFileTooLarge;
  bytes = std::move(data);
  return kFileOk;
}

// A name with wildcards is first taken literally: if an entry is called exactly that, only it is
// removed.
int remove_file(const std::string& dos_path, NameCase how) {
  const std::string path = host_path_for(dos_path, how);
  if (path.empty()) return kFileNotFound;
  std::string folder, name;
  split_path(path, folder, name);
  // "BAT\*.*" removes every listed file of the folder, as the frame folder is cleared.
  if (has_wildcard(name) && !exists(path)) return remove_matching(path);
  if (unlink(path.c_str()) != 0) return file_error(errno, path);
  note_entry(path, false);
  return kFileOk;
}

// Makes the last folder only, so those above it must exist; the umask narrows 0777. The new entry
// is noted only once mkdir has succeeded.
int make_directory(const std::string& dos_path, NameCase how) {
  const std::string path = host_path_for(dos_path, how);
  if (path.empty()) return kPathNotFound;
  if (mkdir(path.c_str(), 0777) != 0) return error_code(errno, kPathNotFound);
  note_entry(path, true);
  return kFileOk;
}

// rmdir takes only an empty folder; one with entries fails and stays noted.
int remove_directory(const std::string& dos_path, NameCase how) {
  const std::string path = host_path_for(dos_path, how);
  if (path.empty()) return kPathNotFound;
  if (rmdir(path.c_str()) != 0) return error_code(errno, kPathNotFound);
  note_entry(path, false);
  return kFileOk;
}

bool file_exists(const std::string& dos_path, NameCase how) {
  struct stat st;
  const std::string path = host_path_for(dos_path, how);
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// True for pipes, devices and sockets, which read_file_at_most refuses with kPathFileAccess.
bool special_file_exists(const std::string& dos_path, NameCase how) {
  struct stat st;
  const std::string path = host_path_for(dos_path, how);
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
         !S_ISDIR(st.st_mode);
}

// False also for a missing file or a folder, so false alone doesn't promise that a write will
// succeed.
bool file_read_only(const std::string& dos_path, NameCase how) {
  const std::string path = host_path_for(dos_path, how);
  return !path.empty() && write_protected(path);
}

bool directory_exists(const std::string& dos_path, NameCase how) {
  return is_directory(host_path_for(dos_path, how));
}
