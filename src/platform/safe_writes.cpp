// Safe writes on a POSIX system: hidden temporary files with short names, written through
// symbolic links into the linked file's own folder, synced and renamed into place.
#include "platform/safe_writes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/file_access.h"
#include "platform/kept_folder_names.h"
#include "platform/path_names.h"

namespace {

// The text of the symbolic link at `path`; false (errno set) when it cannot be read.
bool read_link(const std::string& path, std::string& text) {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return false;
    if (static_cast<size_t>(n) < buffer.size()) {
      text.assign(buffer.data(), static_cast<size_t>(n));
      return true;
    }
    if (buffer.size() > 65536) {
      errno = ENAMETOOLONG;
      return false;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Where a write to `path` lands. A symbolic link is written through: the user linked the file
// to keep one copy (in the game's folder, say), so the link stays and its target gets the new
// contents. A relative target counts from the link's folder; a dangling link names the file to
// create. 0 or errno (ELOOP for a chain that does not end).
int written_target(const std::string& path, std::string& target) {
  constexpr int kMostLinks = 40;  // as many links in a row as the system itself follows
  target = path;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    std::string named;
    if (!read_link(target, named)) return errno;
    if (named.empty()) return ENOENT;
    if (named[0] != '/') {
      std::string folder, name;
      split_path(target, folder, name);
      named = join(folder, named);
    }
    target = named;
  }
  return ELOOP;
}

// Writes all of `bytes`, through short writes and interruptions; 0 or errno.
int write_all(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// A replaced file keeps its permissions; a new one gets the usual ones less the umask.
mode_t mode_for(const std::string& target, bool& keep_existing) {
  struct stat st;
  keep_existing = stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  return keep_existing ? (st.st_mode & 0777) : 0666;
}

// A temporary name for `name`: "." (hidden, like every dot-name, from the editor's listings),
// as much of the name as fits, "~" and four letters or digits drawn from `token`. It is at most
// four bytes longer than the name (five for a one-byte name) and never longer than the longest
// name a folder takes, so any name the file system accepts can also be saved through it.
constexpr size_t kTokenLength = 4;
constexpr const char* kTokenLetters = "0123456789abcdefghijklmnopqrstuvwxyz";

// The temporary name without its token: "." and as much of the name as fits, then "~".
std::string temp_stem(const std::string& name, size_t longest_name) {
  const size_t longest = std::min(name.size() + 4, longest_name);
  size_t keep = longest > kTokenLength + 2 ? longest - kTokenLength - 2 : 0;
  // A cut inside a character of several bytes would leave half of it behind.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return "." + name.substr(0, keep) + "~";
}

std::string temp_name(const std::string& name, size_t longest_name, uint64_t token) {
  std::string temp = temp_stem(name, longest_name);
  for (size_t i = 0; i < kTokenLength; ++i, token /= 36) temp += kTokenLetters[token % 36];
  return temp;
}

// True when `entry` is a name temp_name gives `name` with some token, whatever the case of the
// name (the file saved may be spelled otherwise on disk than in the editor).
bool is_temp_name_of(const std::string& entry, const std::string& name, size_t longest_name) {
  const std::string stem = temp_stem(name, longest_name);
  if (entry.size() != stem.size() + kTokenLength ||
      !same_ignoring_case(entry.substr(0, stem.size()), stem))
    return false;
  return entry.find_first_not_of(kTokenLetters, stem.size()) == std::string::npos;
}

// The longest name `folder` takes, in bytes.
size_t longest_name(const std::string& folder) {
  const long most = pathconf(folder_or_current(folder).c_str(), _PC_NAME_MAX);
  return static_cast<size_t>(most > 0 ? most : kCommonLongestName);
}

// Mixes the bits of `x` well (splitmix64), so near-equal seeds give unrelated tokens.
uint64_t mixed(uint64_t x) {
  x += 0x9E3779B97F4A7C15u;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  return x ^ (x >> 31);
}

// Opens a new temporary file beside `target`. The short name leaves no room for a process id,
// so its token comes from the process id, the clock and the attempt number, and a name that is
// taken (by another run or a leftover) is simply passed over.
int open_temp_beside(const std::string& target, mode_t mode, std::string& temp, int& error) {
  std::string folder, name;
  split_path(target, folder, name);
  // A name the folder cannot take fails now, before a temporary file that could never be
  // renamed to it is written.
  const size_t longest = longest_name(folder);
  if (name.size() > longest) {
    error = ENAMETOOLONG;
    return -1;
  }
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t seed =
      (uint64_t(getpid()) << 40) ^ (uint64_t(now.tv_sec) * 1000000000u) ^ uint64_t(now.tv_nsec);
  for (uint64_t attempt = 0; attempt < 1000; ++attempt) {
    const std::string candidate = join(folder, temp_name(name, longest, mixed(seed + attempt)));
    const int fd =
        open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      temp = candidate;
      note_entry(candidate, true);
      return fd;
    }
    if (errno != EEXIST) {
      error = errno;
      return -1;
    }
  }
  error = EEXIST;
  return -1;
}

// The real path of the folder `path` ("" for the current one); "" when it cannot be told.
std::string real_folder(const std::string& path) {
  char* real = realpath(folder_or_current(path).c_str(), nullptr);
  if (real == nullptr) return "";
  std::string out = real;
  free(real);
  return out;
}

bool within(const std::string& real_path, const std::string& real_root) {
  if (real_root == "/") return true;
  return real_path == real_root ||
         (real_path.size() > real_root.size() && real_path[real_root.size()] == '/' &&
          real_path.compare(0, real_root.size(), real_root) == 0);
}

}  // namespace

void survive_failed_writes() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
  sigaction(SIGPIPE, &ignore, nullptr);
}

int write_temp_file(const std::string& dos_path, const std::vector<uint8_t>& bytes,
                    std::string& temp_path, NameCase how) {
  temp_path.clear();
  const std::string path = host_path_for(dos_path, how);
  std::string target;
  if (const int error = written_target(path, target); error != 0) return file_error(error, path);
  std::string folder, name;
  split_path(target, folder, name);
  if (name.empty()) return kPathNotFound;
  if (write_protected(target)) return kPermissionDenied;
  bool keep_mode = false;
  const mode_t mode = mode_for(target, keep_mode);
  int error = 0;
  const int fd = open_temp_beside(target, mode, temp_path, error);
  if (fd < 0) return file_error(error, target);
  if (keep_mode) fchmod(fd, mode);  // the umask must not narrow a replaced file's permissions
  error = write_all(fd, bytes);
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return kFileOk;
  // Nothing half-written stays behind; the name still tells the caller what was tried.
  if (unlink(temp_path.c_str()) == 0) note_entry(temp_path, false);
  return file_error(error, target);
}

int sync_file(const std::string& dos_path, NameCase how) {
  const std::string path = host_path_for(dos_path, how);
  if (path.empty()) return kFileNotFound;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return file_error(errno, path);
  int error = fsync(fd) != 0 ? errno : 0;
  if (close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? kFileOk : file_error(error, path);
}

int commit_file(const std::string& temp_path, const std::string& dos_path, NameCase how) {
  const std::string from = host_path_for(temp_path, how), path = host_path_for(dos_path, how);
  if (from.empty() || path.empty()) return kPathNotFound;
  std::string to;
  if (const int error = written_target(path, to); error != 0) return file_error(error, path);
  if (rename(from.c_str(), to.c_str()) != 0) return file_error(errno, exists(from) ? to : from);
  note_entry(from, false);
  note_entry(to, true);
  return kFileOk;
}

bool written_outside(const std::string& dos_path, const std::string& dos_folder) {
  const std::string path = resolve_path(dos_path);
  std::string target, folder, name;
  if (written_target(path, target) != 0) return true;
  split_path(target, folder, name);
  const std::string root = real_folder(dos_folder.empty() ? "" : resolve_path(dos_folder));
  // A folder that is not there yet (a new frame folder) is made inside the enemy's folder.
  if (!is_directory(folder_or_current(folder))) return target != path;
  const std::string real = real_folder(folder);
  return root.empty() || real.empty() || !within(real, root);
}

void sync_folder_of(const std::string& dos_path, NameCase how) {
  std::string target, folder, name;
  if (written_target(host_path_for(dos_path, how), target) != 0) return;
  split_path(target, folder, name);
  const int fd = open(folder_or_current(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

int write_whole_file(const std::string& dos_path, const std::vector<uint8_t>& bytes) {
  std::string temp;
  int code = write_temp_file(dos_path, bytes, temp);
  if (code != kFileOk) return code;
  code = sync_file(temp);
  if (code == kFileOk) code = commit_file(temp, dos_path);
  if (code != kFileOk) {
    const std::string left = resolve_path(temp);
    if (unlink(left.c_str()) == 0) note_entry(left, false);
    return code;
  }
  sync_folder_of(dos_path);
  return kFileOk;
}

bool is_temp_file_name(const std::string& name) {
  if (name.size() < kTokenLength + 2 || name[0] != '.' ||
      name[name.size() - kTokenLength - 1] != '~')
    return false;
  return name.find_first_not_of(kTokenLetters, name.size() - kTokenLength) == std::string::npos;
}

void remove_leftover_temps(const std::string& dos_folder, const std::vector<std::string>& names) {
  const std::string folder = dos_folder.empty() ? "" : resolve_path(dos_folder);
  if (!dos_folder.empty() && (folder.empty() || !is_directory(folder))) return;
  const size_t longest = longest_name(folder);
  for (const std::string& entry : hidden_names(folder)) {
    for (const std::string& name : names) {
      if (!is_temp_name_of(entry, name, longest)) continue;
      const std::string path = join(folder, entry);
      struct stat st;
      if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0)
        note_entry(path, false);
      break;
    }
  }
}
