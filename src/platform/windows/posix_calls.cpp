// The POSIX calls of posix_calls.h over Win32. Descriptors are this file's own: a table of
// handles, each with the path it was opened by (a folder's is listed by that path; a read-only
// handle is synced through a handle for writing opened by it).
#include <windows.h>
// windows.h first: the renames of posix_calls.h must not reach its declarations.
#include "platform/windows/posix_calls.h"

#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <cstdarg>
#include <new>

#include "platform/windows/wide_paths.h"

namespace {

// Descriptors start past the C runtime's standard three, which pass through to it.
constexpr int kFirstDescriptor = 3;
// Locks lie on this one byte, past the end of any file the program writes, so that they never
// stop a read or a write (a lock on Windows keeps every other handle out of its bytes).
constexpr DWORD kLockOffsetHigh = 0x40000000;

struct Descriptor {
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::string path;
  bool writable = false, folder = false;
  int lock = 0;                    // LOCK_SH, LOCK_EX or 0
  HANDLE hold = nullptr;           // a folder's: the named object that stands for its lock
  uint64_t volume = 0, index = 0;  // the file's identity
  bool unlinked = false;           // removed while open: it goes when it is closed
};

// The process's table of descriptors, guarded for the background writer's thread, and the
// folders to remove once the files marked for deletion in them are closed.
struct DescriptorTable {
  std::mutex guard;
  std::vector<Descriptor> slots;
  std::vector<std::string> folders_to_remove;
};

// True when an open descriptor is the file of this identity, marked removed.
bool open_and_unlinked(const DescriptorTable& t, uint64_t volume, uint64_t index) {
  for (const Descriptor& d : t.slots)
    if (d.handle != INVALID_HANDLE_VALUE && d.unlinked && d.volume == volume && d.index == index)
      return true;
  return false;
}
DescriptorTable& table() {
  static DescriptorTable t;
  return t;
}

int add_descriptor(const Descriptor& d) {
  DescriptorTable& t = table();
  const std::lock_guard<std::mutex> lock(t.guard);
  for (size_t i = 0; i < t.slots.size(); ++i) {
    if (t.slots[i].handle == INVALID_HANDLE_VALUE && !t.slots[i].folder) {
      t.slots[i] = d;
      return static_cast<int>(i) + kFirstDescriptor;
    }
  }
  t.slots.push_back(d);
  return static_cast<int>(t.slots.size() - 1) + kFirstDescriptor;
}

// The descriptor `fd` stands for (a copy), false with EBADF when it is none.
bool descriptor(int fd, Descriptor& d) {
  DescriptorTable& t = table();
  const std::lock_guard<std::mutex> lock(t.guard);
  const size_t i = static_cast<size_t>(fd - kFirstDescriptor);
  if (fd < kFirstDescriptor || i >= t.slots.size() ||
      (t.slots[i].handle == INVALID_HANDLE_VALUE && !t.slots[i].folder)) {
    errno = EBADF;
    return false;
  }
  d = t.slots[i];
  return true;
}

void set_lock_state(int fd, int lock_state, HANDLE hold = nullptr) {
  DescriptorTable& t = table();
  const std::lock_guard<std::mutex> lock(t.guard);
  Descriptor& d = t.slots[static_cast<size_t>(fd - kFirstDescriptor)];
  d.lock = lock_state;
  if (hold != nullptr) d.hold = hold;
}

int errno_for(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME: return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_LOCK_VIOLATION: return EWOULDBLOCK;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION: return EOPNOTSUPP;
    default: return EIO;
  }
}

int fail(DWORD error) {
  errno = errno_for(error);
  return -1;
}

int fail_errno(int error) {
  errno = error;
  return -1;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle to read the attributes of `path` by, following links or not.
HANDLE attribute_handle(const std::string& path, bool follow) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  return CreateFileW(wide_path(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                     OPEN_EXISTING, flags, nullptr);
}

timespec time_of(const LARGE_INTEGER& t) {
  // 100-nanosecond steps since 1601; the epoch of POSIX is 11644473600 seconds later.
  constexpr int64_t kStepsPerSecond = 10000000, kEpochShift = 11644473600;
  timespec out{};
  out.tv_sec = static_cast<time_t>(t.QuadPart / kStepsPerSecond - kEpochShift);
  out.tv_nsec = static_cast<long>((t.QuadPart % kStepsPerSecond) * 100);
  return out;
}

int stat_handle(HANDLE h, struct dabwick_stat* st) {
  *st = {};
  const DWORD type = GetFileType(h);
  if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
    st->st_mode = type == FILE_TYPE_CHAR ? S_IFCHR : _S_IFIFO;
    st->st_nlink = 1;
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO basic;
  if (!GetFileInformationByHandle(h, &info) ||
      !GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic))
    return fail(GetLastError());
  st->st_dev = info.dwVolumeSerialNumber;
  st->st_ino = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  st->st_nlink = info.nNumberOfLinks;
  st->st_size = static_cast<int64_t>((uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  const bool read_only = info.dwFileAttributes & FILE_ATTRIBUTE_READONLY;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
    st->st_mode = S_IFLNK | 0777;
  else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    st->st_mode = S_IFDIR | 0777;
  else
    st->st_mode = S_IFREG | (read_only ? 0444 : 0666);
  st->st_mtim = time_of(basic.LastWriteTime);
  st->st_ctim = time_of(basic.ChangeTime);
  st->st_atim = time_of(basic.LastAccessTime);
  return 0;
}

int stat_path(const std::string& path, struct dabwick_stat* st, bool follow) {
  if (path.empty()) return fail_errno(ENOENT);
  const HANDLE h = attribute_handle(path, follow);
  if (h == INVALID_HANDLE_VALUE) return fail(GetLastError());
  const int result = stat_handle(h, st);
  CloseHandle(h);
  return result;
}

std::string name_part(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool hidden_name(const std::string& path) {
  const std::string name = name_part(path);
  return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

// Sets or clears the attributes of `path` given in `bits`.
bool set_attributes(const std::string& path, DWORD bits, bool on) {
  const std::wstring w = wide_path(path);
  const DWORD now = GetFileAttributesW(w.c_str());
  if (now == INVALID_FILE_ATTRIBUTES) return false;
  const DWORD wanted = on ? (now | bits) : (now & ~bits);
  return wanted == now || SetFileAttributesW(w.c_str(), wanted ? wanted : FILE_ATTRIBUTE_NORMAL);
}

DWORD creation_of(int flags) {
  const bool create = flags & O_CREAT, exclusive = flags & O_EXCL, truncate = flags & O_TRUNC;
  if (create && exclusive) return CREATE_NEW;
  if (create && truncate) return CREATE_ALWAYS;
  if (create) return OPEN_ALWAYS;
  if (truncate) return TRUNCATE_EXISTING;
  return OPEN_EXISTING;
}

// The handler sigaction gave for each of SIGINT, SIGTERM and SIGHUP.
struct ConsoleSignals {
  void (*interrupt)(int) = nullptr, (*terminate)(int) = nullptr, (*hang_up)(int) = nullptr;
};
ConsoleSignals& console_signals() {
  static ConsoleSignals s;
  return s;
}

BOOL WINAPI console_event(DWORD event) {
  const ConsoleSignals& s = console_signals();
  void (*handler)(int) = nullptr;
  int signal_number = 0;
  switch (event) {
    case CTRL_C_EVENT: handler = s.interrupt, signal_number = SIGINT; break;
    case CTRL_BREAK_EVENT: handler = s.terminate, signal_number = SIGTERM; break;
    default: handler = s.hang_up, signal_number = SIGHUP; break;
  }
  if (handler == nullptr) return FALSE;
  handler(signal_number);
  // The console closed or the session ending ends the process as this returns: the program is
  // given the time the system allows to leave its recovery copy and go.
  constexpr DWORD kGraceMs = 4000;
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) Sleep(kGraceMs);
  return TRUE;
}

// After a file is closed: the folders waiting for it to go, from the deepest, while they are
// empty now.
void remove_emptied_folders() {
  DescriptorTable& t = table();
  const std::lock_guard<std::mutex> lock(t.guard);
  std::vector<std::string>& waiting = t.folders_to_remove;
  std::sort(waiting.begin(), waiting.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (size_t i = 0; i < waiting.size();) {
    const bool gone = RemoveDirectoryW(wide_path(waiting[i]).c_str()) ||
                      GetLastError() == ERROR_FILE_NOT_FOUND ||
                      GetLastError() == ERROR_PATH_NOT_FOUND;
    if (gone)
      waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

// A folder cannot be locked on Windows; its lock is a named object of the session, named by
// the folder's identity, which lives while any process holds it: an exclusive lock is had only
// by the one that made it, a shared one by anyone. (Enough for the editors' hold on a folder,
// whose exclusive lock is only a look whether it is alone.)
int lock_folder(int fd, const Descriptor& d, int operation) {
  if (operation & LOCK_UN) return 0;  // kept until the folder is closed
  if (d.hold != nullptr) {
    set_lock_state(fd, operation & LOCK_EX ? LOCK_EX : LOCK_SH);
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(d.handle, &info)) return fail(GetLastError());
  const std::wstring name = L"Local\\dabwick-folder-" + std::to_wstring(info.dwVolumeSerialNumber) +
                            L"-" + std::to_wstring(info.nFileIndexHigh) + L"-" +
                            std::to_wstring(info.nFileIndexLow);
  const HANDLE hold = CreateMutexW(nullptr, FALSE, name.c_str());
  if (hold == nullptr) return fail(GetLastError());
  const bool others = GetLastError() == ERROR_ALREADY_EXISTS;
  if ((operation & LOCK_EX) && others) {
    CloseHandle(hold);
    return fail_errno(EWOULDBLOCK);
  }
  set_lock_state(fd, operation & LOCK_EX ? LOCK_EX : LOCK_SH, hold);
  return 0;
}

}  // namespace

int dabwick_open(const char* path_text, int flags, ...) {
  unsigned mode = 0666;
  if (flags & O_CREAT) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, unsigned);
    va_end(args);
  }
  const std::string path = path_text;
  if (path.empty()) return fail_errno(ENOENT);
  const int access_mode = flags & (O_RDONLY | O_WRONLY | O_RDWR);
  DWORD wanted = FILE_READ_ATTRIBUTES | SYNCHRONIZE;
  if (access_mode == O_RDONLY || access_mode == O_RDWR) wanted |= GENERIC_READ;
  if (access_mode == O_WRONLY || access_mode == O_RDWR) wanted |= GENERIC_WRITE;
  DWORD attributes = FILE_FLAG_BACKUP_SEMANTICS;
  if (flags & O_NOFOLLOW) attributes |= FILE_FLAG_OPEN_REPARSE_POINT;
  if (flags & O_CREAT) {
    if (!(mode & 0200)) attributes |= FILE_ATTRIBUTE_READONLY;
    if (hidden_name(path)) attributes |= FILE_ATTRIBUTE_HIDDEN;
  }
  HANDLE h = CreateFileW(wide_path(path).c_str(), wanted, kShareAll, nullptr, creation_of(flags),
                         attributes, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail(GetLastError());
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) info.dwFileAttributes = 0;
  const bool folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
  int refused = 0;
  if ((flags & O_NOFOLLOW) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    refused = ELOOP;
  else if ((flags & O_DIRECTORY) && !folder)
    refused = ENOTDIR;
  else if (folder && access_mode != O_RDONLY)
    refused = EISDIR;
  if (refused != 0) {
    CloseHandle(h);
    return fail_errno(refused);
  }
  Descriptor d;
  d.handle = h;
  d.path = path;
  d.writable = access_mode != O_RDONLY;
  d.folder = folder;
  d.volume = info.dwVolumeSerialNumber;
  d.index = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return add_descriptor(d);
}

void remove_folder_when_emptied(const std::string& folder) {
  DescriptorTable& t = table();
  const std::lock_guard<std::mutex> lock(t.guard);
  t.folders_to_remove.push_back(folder);
}

int dabwick_close(int fd) {
  if (fd >= 0 && fd < kFirstDescriptor) return ::_close(fd);
  DescriptorTable& t = table();
  HANDLE h = INVALID_HANDLE_VALUE;
  bool folders_waiting = false;
  {
    const std::lock_guard<std::mutex> lock(t.guard);
    const size_t i = static_cast<size_t>(fd - kFirstDescriptor);
    if (fd < kFirstDescriptor || i >= t.slots.size() ||
        (t.slots[i].handle == INVALID_HANDLE_VALUE && !t.slots[i].folder))
      return fail_errno(EBADF);
    h = t.slots[i].handle;
    if (t.slots[i].hold != nullptr) CloseHandle(t.slots[i].hold);
    t.slots[i] = Descriptor{};
    folders_waiting = !t.folders_to_remove.empty();
  }
  if (h != INVALID_HANDLE_VALUE && !CloseHandle(h)) return fail(GetLastError());
  if (folders_waiting) remove_emptied_folders();
  return 0;
}

ssize_t dabwick_read(int fd, void* buffer, size_t count) {
  if (fd >= 0 && fd < kFirstDescriptor)
    return ::_read(fd, buffer, static_cast<unsigned>(std::min<size_t>(count, 1u << 30)));
  Descriptor d;
  if (!descriptor(fd, d)) return -1;
  DWORD got = 0;
  const DWORD asked = static_cast<DWORD>(std::min<size_t>(count, 1u << 30));
  if (!ReadFile(d.handle, buffer, asked, &got, nullptr)) {
    if (GetLastError() == ERROR_BROKEN_PIPE || GetLastError() == ERROR_HANDLE_EOF) return 0;
    return fail(GetLastError());
  }
  return got;
}

ssize_t dabwick_write(int fd, const void* buffer, size_t count) {
  if (fd >= 0 && fd < kFirstDescriptor)
    return ::_write(fd, buffer, static_cast<unsigned>(std::min<size_t>(count, 1u << 30)));
  Descriptor d;
  if (!descriptor(fd, d)) return -1;
  DWORD done = 0;
  const DWORD asked = static_cast<DWORD>(std::min<size_t>(count, 1u << 30));
  if (!WriteFile(d.handle, buffer, asked, &done, nullptr)) return fail(GetLastError());
  return done;
}

ssize_t dabwick_pread(int fd, void* buffer, size_t count, int64_t at) {
  Descriptor d;
  if (!descriptor(fd, d)) return -1;
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(at);
  where.OffsetHigh = static_cast<DWORD>(uint64_t(at) >> 32);
  DWORD got = 0;
  const DWORD asked = static_cast<DWORD>(std::min<size_t>(count, 1u << 30));
  if (!ReadFile(d.handle, buffer, asked, &got, &where)) {
    if (GetLastError() == ERROR_HANDLE_EOF) return 0;
    return fail(GetLastError());
  }
  return got;
}

ssize_t dabwick_pwrite(int fd, const void* buffer, size_t count, int64_t at) {
  Descriptor d;
  if (!descriptor(fd, d)) return -1;
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(at);
  where.OffsetHigh = static_cast<DWORD>(uint64_t(at) >> 32);
  DWORD done = 0;
  const DWORD asked = static_cast<DWORD>(std::min<size_t>(count, 1u << 30));
  if (!WriteFile(d.handle, buffer, asked, &done, &where)) return fail(GetLastError());
  return done;
}

int dabwick_ftruncate(int fd, int64_t length) {
  Descriptor d;
  if (!descriptor(fd, d)) return -1;
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = length;
  if (!SetFileInformationByHandle(d.handle, FileEndOfFileInfo, &end, sizeof end))
    return fail(GetLastError());
  return 0;
}

int dabwick_fsync(int fd) {
  if (fd >= 0 && fd < kFirstDescriptor) return ::_commit(fd);
  Descriptor d;
  if (!descriptor(fd, d)) return -1;
  // A folder's entries are in the file system's journal once a rename made WRITE_THROUGH is
  // done: there is nothing more to flush, and Windows has no call for it.
  if (d.folder) return 0;
  if (d.writable) return FlushFileBuffers(d.handle) ? 0 : fail(GetLastError());
  // FlushFileBuffers needs write access: a handle for writing to the same file does it.
  const HANDLE w = CreateFileW(wide_path(d.path).c_str(), GENERIC_WRITE, kShareAll, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (w == INVALID_HANDLE_VALUE) return fail(GetLastError());
  const bool flushed = FlushFileBuffers(w);
  const DWORD error = GetLastError();
  CloseHandle(w);
  return flushed ? 0 : fail(error);
}

int dabwick_fchmod(int fd, unsigned mode) {
  Descriptor d;
  if (!descriptor(fd, d)) return -1;
  FILE_BASIC_INFO basic;
  if (!GetFileInformationByHandleEx(d.handle, FileBasicInfo, &basic, sizeof basic))
    return fail(GetLastError());
  if (mode & 0200)
    basic.FileAttributes &= ~DWORD(FILE_ATTRIBUTE_READONLY);
  else
    basic.FileAttributes |= FILE_ATTRIBUTE_READONLY;
  if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  if (!SetFileInformationByHandle(d.handle, FileBasicInfo, &basic, sizeof basic))
    return fail(GetLastError());
  return 0;
}

int dabwick_flock(int fd, int operation) {
  Descriptor d;
  if (!descriptor(fd, d)) return -1;
  if (d.folder) return lock_folder(fd, d, operation);
  OVERLAPPED where{};
  where.OffsetHigh = kLockOffsetHigh;
  // A lock is changed (shared to exclusive, say) by letting go of it first, as flock does.
  if (d.lock != 0) {
    UnlockFileEx(d.handle, 0, 1, 0, &where);
    set_lock_state(fd, 0);
  }
  if (operation & LOCK_UN) return 0;
  DWORD how = 0;
  if (operation & LOCK_EX) how |= LOCKFILE_EXCLUSIVE_LOCK;
  if (operation & LOCK_NB) how |= LOCKFILE_FAIL_IMMEDIATELY;
  where = OVERLAPPED{};
  where.OffsetHigh = kLockOffsetHigh;
  if (!LockFileEx(d.handle, how, 0, 1, 0, &where)) {
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return fail_errno(EWOULDBLOCK);
    return fail(error);
  }
  set_lock_state(fd, operation & LOCK_EX ? LOCK_EX : LOCK_SH);
  return 0;
}

int dabwick_stat(const char* path, struct dabwick_stat* st) { return stat_path(path, st, true); }
int dabwick_lstat(const char* path, struct dabwick_stat* st) { return stat_path(path, st, false); }

int dabwick_fstat(int fd, struct dabwick_stat* st) {
  if (fd >= 0 && fd < kFirstDescriptor) {
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE) return fail_errno(EBADF);
    return stat_handle(h, st);
  }
  Descriptor d;
  if (!descriptor(fd, d)) return -1;
  return stat_handle(d.handle, st);
}

namespace {

// `name` as seen from the folder `dir_fd`: itself when absolute or from the current folder.
bool path_from(int dir_fd, const char* name, std::string& path) {
  const std::string n = name;
  const bool absolute =
      (!n.empty() && (n[0] == '/' || n[0] == '\\')) || (n.size() >= 2 && n[1] == ':');
  if (dir_fd == AT_FDCWD || absolute) {
    path = n;
    return true;
  }
  Descriptor d;
  if (!descriptor(dir_fd, d)) return false;
  path = d.path + "/" + n;
  return true;
}

}  // namespace

int dabwick_fstatat(int dir_fd, const char* name, struct dabwick_stat* st, int flags) {
  std::string path;
  if (!path_from(dir_fd, name, path)) return -1;
  return stat_path(path, st, !(flags & AT_SYMLINK_NOFOLLOW));
}

int dabwick_openat(int dir_fd, const char* name, int flags, ...) {
  unsigned mode = 0666;
  if (flags & O_CREAT) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, unsigned);
    va_end(args);
  }
  std::string path;
  if (!path_from(dir_fd, name, path)) return -1;
  return dabwick_open(path.c_str(), flags, mode);
}

int dabwick_access(const char* path, int mode) {
  const DWORD attributes = GetFileAttributesW(wide_path(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail(GetLastError());
  const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
  if ((mode & W_OK) && !folder && (attributes & FILE_ATTRIBUTE_READONLY)) return fail_errno(EACCES);
  return 0;
}

int dabwick_chmod(const char* path, unsigned mode) {
  if (!set_attributes(path, FILE_ATTRIBUTE_READONLY, !(mode & 0200))) return fail(GetLastError());
  return 0;
}

int dabwick_unlink(const char* path_text) {
  const std::string path = path_text;
  const std::wstring w = wide_path(path);
  const DWORD attributes = GetFileAttributesW(w.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail(GetLastError());
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return fail_errno(EISDIR);
  // A read-only file goes as on POSIX, where only the folder's permission is asked.
  if (attributes & FILE_ATTRIBUTE_READONLY)
    SetFileAttributesW(w.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    return RemoveDirectoryW(w.c_str()) ? 0 : fail(GetLastError());
  struct dabwick_stat st;
  const bool known = stat_path(path, &st, false) == 0;
  if (!DeleteFileW(w.c_str())) return fail(GetLastError());
  // A file still open here stays until it is closed (where the system keeps a deleted file's
  // name until then): its folder is told apart from one that holds anything else.
  if (known) {
    DescriptorTable& t = table();
    const std::lock_guard<std::mutex> lock(t.guard);
    for (Descriptor& d : t.slots)
      if (d.handle != INVALID_HANDLE_VALUE && d.volume == st.st_dev && d.index == st.st_ino)
        d.unlinked = true;
  }
  return 0;
}

int dabwick_rename(const char* from_text, const char* to_text) {
  const std::string from = from_text, to = to_text;
  // The hidden mark of a temporary file must not come along to the name it is renamed to.
  const bool unhide = hidden_name(from) && !hidden_name(to);
  if (unhide) set_attributes(from, FILE_ATTRIBUTE_HIDDEN, false);
  if (MoveFileExW(wide_path(from).c_str(), wide_path(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 0;
  const DWORD error = GetLastError();
  if (unhide) set_attributes(from, FILE_ATTRIBUTE_HIDDEN, true);
  return fail(error);
}

int dabwick_mkdir(const char* path, unsigned) {
  return CreateDirectoryW(wide_path(path).c_str(), nullptr) ? 0 : fail(GetLastError());
}

int dabwick_rmdir(const char* path_text) {
  const std::string path = path_text;
  const std::wstring w = wide_path(path);
  if (RemoveDirectoryW(w.c_str())) return 0;
  const DWORD error = GetLastError();
  if (error != ERROR_DIR_NOT_EMPTY) return fail(error);
  // A folder that holds nothing but files removed while this process has them open is as good
  // as empty: it is removed as the last of them is closed, as POSIX removes it now.
  DIR* dir = dabwick_opendir(path_text);
  if (dir == nullptr) return fail(error);
  bool only_unlinked = true;
  while (const dabwick_dirent* e = dabwick_readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct dabwick_stat st;
    if (stat_path(path + "/" + name, &st, false) != 0) continue;  // gone meanwhile
    DescriptorTable& t = table();
    const std::lock_guard<std::mutex> lock(t.guard);
    if (!open_and_unlinked(t, st.st_dev, st.st_ino)) only_unlinked = false;
  }
  dabwick_closedir(dir);
  if (!only_unlinked) return fail(error);
  remove_folder_when_emptied(path);
  return 0;
}

int dabwick_chdir(const char* path) {
  return SetCurrentDirectoryW(wide_path(path).c_str()) ? 0 : fail(GetLastError());
}

char* dabwick_getcwd(char* buffer, size_t size) {
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring w(n, L'\0');
  const DWORD used = GetCurrentDirectoryW(n, w.data());
  if (n == 0 || used == 0 || used >= n) {
    fail(GetLastError());
    return nullptr;
  }
  w.resize(used);
  const std::string path = program_path(w);
  if (path.size() + 1 > size) {
    errno = ERANGE;
    return nullptr;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return buffer;
}

ssize_t dabwick_readlink(const char* path, char* buffer, size_t size) {
  // Where the link leads, as the system follows it: the final path of what it names.
  struct dabwick_stat st;
  if (stat_path(path, &st, false) != 0) return -1;
  if (!S_ISLNK(st.st_mode)) return fail_errno(EINVAL);
  const HANDLE h = attribute_handle(path, true);
  if (h == INVALID_HANDLE_VALUE) return fail(GetLastError());
  std::wstring w(32768, L'\0');
  const DWORD n = GetFinalPathNameByHandleW(h, w.data(), static_cast<DWORD>(w.size()),
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  const DWORD error = GetLastError();
  CloseHandle(h);
  if (n == 0 || n >= w.size()) return fail(error);
  w.resize(n);
  // Kept with its "\\?\" prefix, in "/" form: it begins with "/", so it reads as absolute.
  std::string target = utf8_text(w);
  std::replace(target.begin(), target.end(), '\\', '/');
  const size_t length = std::min(target.size(), size);
  std::memcpy(buffer, target.data(), length);
  return static_cast<ssize_t>(length);
}

char* dabwick_realpath(const char* path, char* resolved) {
  const HANDLE h = attribute_handle(path, true);
  if (h == INVALID_HANDLE_VALUE) {
    fail(GetLastError());
    return nullptr;
  }
  std::wstring w(32768, L'\0');
  const DWORD n = GetFinalPathNameByHandleW(h, w.data(), static_cast<DWORD>(w.size()),
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(h);
  if (n == 0 || n >= w.size()) {
    errno = ENOENT;
    return nullptr;
  }
  w.resize(n);
  const std::string out = program_path(w);
  char* into = resolved != nullptr ? resolved : static_cast<char*>(std::malloc(out.size() + 1));
  if (into == nullptr) {
    errno = ENOMEM;
    return nullptr;
  }
  std::memcpy(into, out.c_str(), out.size() + 1);
  return into;
}

long dabwick_pathconf(const char*, int name) {
  constexpr long kLongestName = 255;  // UTF-16 units on NTFS; names here are mostly ASCII
  if (name == _PC_NAME_MAX) return kLongestName;
  errno = EINVAL;
  return -1;
}

int dabwick_getpid() { return static_cast<int>(GetCurrentProcessId()); }

struct dabwick_dir {
  HANDLE find = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW data{};
  bool first = true;
  int fd = -1;
  dabwick_dirent entry{};
};

dabwick_dir* dabwick_opendir(const char* path_text) {
  const std::string path = path_text;
  struct dabwick_stat st;
  if (stat_path(path, &st, true) != 0) return nullptr;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return nullptr;
  }
  auto dir = new (std::nothrow) dabwick_dir;
  if (dir == nullptr) {
    errno = ENOMEM;
    return nullptr;
  }
  std::wstring pattern = wide_path(path);
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  dir->find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &dir->data, FindExSearchNameMatch,
                               nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (dir->find == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_NOT_FOUND) {
    const DWORD error = GetLastError();
    delete dir;
    fail(error);
    return nullptr;
  }
  // The folder's descriptor names it by its path, for fstatat; it holds no handle.
  Descriptor d;
  d.path = path;
  d.folder = true;
  dir->fd = add_descriptor(d);
  return dir;
}

dabwick_dirent* dabwick_readdir(dabwick_dir* dir) {
  if (dir->find == INVALID_HANDLE_VALUE) return nullptr;
  if (!dir->first && !FindNextFileW(dir->find, &dir->data)) return nullptr;
  dir->first = false;
  const std::string name = utf8_text(dir->data.cFileName);
  const size_t length = std::min(name.size(), sizeof dir->entry.d_name - 1);
  std::memcpy(dir->entry.d_name, name.data(), length);
  dir->entry.d_name[length] = '\0';
  const DWORD a = dir->data.dwFileAttributes;
  dir->entry.d_type = (a & FILE_ATTRIBUTE_REPARSE_POINT) ? DT_LNK
                      : (a & FILE_ATTRIBUTE_DIRECTORY)   ? DT_DIR
                                                         : DT_REG;
  dir->entry.d_ino = 0;
  return &dir->entry;
}

int dabwick_closedir(dabwick_dir* dir) {
  if (dir->find != INVALID_HANDLE_VALUE) FindClose(dir->find);
  {
    DescriptorTable& t = table();
    const std::lock_guard<std::mutex> lock(t.guard);
    t.slots[static_cast<size_t>(dir->fd - kFirstDescriptor)] = Descriptor{};
  }
  delete dir;
  return 0;
}

int dabwick_dirfd(dabwick_dir* dir) { return dir->fd; }

int sched_getaffinity(int, size_t, cpu_set_t* set) {
  DWORD_PTR process = 0, system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) return -1;
  set->mask = process;
  return 0;
}

int sigaction(int signal_number, const struct sigaction* action, struct sigaction*) {
  if (action == nullptr) return 0;
  ConsoleSignals& s = console_signals();
  if (signal_number == SIGINT) s.interrupt = action->sa_handler;
  if (signal_number == SIGTERM) s.terminate = action->sa_handler;
  if (signal_number == SIGHUP) s.hang_up = action->sa_handler;
  if (signal_number == SIGINT || signal_number == SIGTERM || signal_number == SIGHUP)
    SetConsoleCtrlHandler(console_event, TRUE);
  return 0;
}

int sigemptyset(_sigset_t* set) {
  *set = 0;
  return 0;
}
