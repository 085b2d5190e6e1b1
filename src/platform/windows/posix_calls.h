// The part of POSIX that the platform files use, over Win32, so that they build for Windows as
// they are. Paths are UTF-8 and reach the system as UTF-16 (wide_paths.h); every file is binary.
// What the calls promise there, and how it is kept here:
// - rename replaces its target in one step: MoveFileExW with REPLACE_EXISTING and WRITE_THROUGH;
// - fsync puts the bytes on the disk: FlushFileBuffers, on a handle with write access;
// - flock: LockFileEx on a byte far past any content, so that reads and writes are never
//   blocked (Windows locks are mandatory); a folder's lock is a named object that lives while
//   any process holds it (only an editor's hold on its folder locks one);
// - st_dev and st_ino identify a file: the volume serial number and the file index;
// - a reparse point (a symbolic link or a junction) is a link: lstat says S_IFLNK, O_NOFOLLOW
//   refuses to open one (ELOOP);
// - an open file can be renamed over and removed (every handle shares delete access);
// - a file made with a name beginning with "." is hidden, as such names are on POSIX systems.
// The names are macros for the calls here (function-like, so that a member named `read` stays); the
// standard headers that use the same names for their own members are included first, so that the
// renames reach only the code after them.
#pragma once

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <direct.h>
#include <dirent.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#define O_DIRECTORY 0x200000
#define O_NOFOLLOW 0x400000
#ifndef O_CLOEXEC
#define O_CLOEXEC 0  // no handle is inherited by a started program
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0  // opening a disk file never waits
#endif
#ifndef S_IFLNK
#define S_IFLNK 0xA000
#endif
#ifndef S_ISLNK
#define S_ISLNK(m) (((m)&S_IFMT) == S_IFLNK)
#endif
#define AT_FDCWD -100
#define AT_SYMLINK_NOFOLLOW 0x100
#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8
#define _PC_NAME_MAX 4
#define DT_UNKNOWN 0
#define DT_DIR 4
#define DT_REG 8
#define DT_LNK 10
#ifndef EDQUOT
#define EDQUOT 122
#endif

using dabwick_ino_t = uint64_t;
using dabwick_dev_t = uint64_t;

struct dabwick_stat {
  dabwick_dev_t st_dev;
  dabwick_ino_t st_ino;
  unsigned st_mode;
  unsigned st_nlink;
  int64_t st_size;
  timespec st_mtim, st_ctim, st_atim;
};

struct dabwick_dirent {
  dabwick_ino_t d_ino;
  unsigned char d_type;
  char d_name[1024];  // 255 UTF-16 units are at most 765 bytes of UTF-8
};
struct dabwick_dir;

int dabwick_open(const char* path, int flags, ...);
// As open, with a relative `path` taken from the folder `dir_fd` (a folder's descriptor or
// AT_FDCWD).
int dabwick_openat(int dir_fd, const char* path, int flags, ...);
int dabwick_close(int fd);
ssize_t dabwick_read(int fd, void* buffer, size_t count);
ssize_t dabwick_write(int fd, const void* buffer, size_t count);
ssize_t dabwick_pread(int fd, void* buffer, size_t count, int64_t at);
ssize_t dabwick_pwrite(int fd, const void* buffer, size_t count, int64_t at);
int dabwick_ftruncate(int fd, int64_t length);
int dabwick_fsync(int fd);
int dabwick_fchmod(int fd, unsigned mode);
int dabwick_flock(int fd, int operation);
int dabwick_stat(const char* path, struct dabwick_stat* st);
int dabwick_lstat(const char* path, struct dabwick_stat* st);
int dabwick_fstat(int fd, struct dabwick_stat* st);
int dabwick_fstatat(int dir_fd, const char* name, struct dabwick_stat* st, int flags);
int dabwick_access(const char* path, int mode);
int dabwick_chmod(const char* path, unsigned mode);
int dabwick_unlink(const char* path);
int dabwick_rename(const char* from, const char* to);
int dabwick_mkdir(const char* path, unsigned mode);
int dabwick_rmdir(const char* path);
int dabwick_chdir(const char* path);
char* dabwick_getcwd(char* buffer, size_t size);
ssize_t dabwick_readlink(const char* path, char* buffer, size_t size);
char* dabwick_realpath(const char* path, char* resolved);
long dabwick_pathconf(const char* path, int name);
int dabwick_getpid();
dabwick_dir* dabwick_opendir(const char* path);
dabwick_dirent* dabwick_readdir(dabwick_dir* dir);
int dabwick_closedir(dabwick_dir* dir);
int dabwick_dirfd(dabwick_dir* dir);
// Where a file of `folder` is still open but marked for deletion, the folder (and those above
// it marked so too) is removed when the last of them is closed.
void remove_folder_when_emptied(const std::string& folder);

// The system's own renames for 64-bit offsets (stat to _stat64, say) give way to these.
#undef stat
#undef fstat
#undef ftruncate
#undef lseek
#define ino_t dabwick_ino_t
#define stat dabwick_stat
#define dev_t dabwick_dev_t
#define dirent dabwick_dirent
#define DIR dabwick_dir
#define open(...) dabwick_open(__VA_ARGS__)
#define openat(...) dabwick_openat(__VA_ARGS__)
#define close(...) dabwick_close(__VA_ARGS__)
#define read(...) dabwick_read(__VA_ARGS__)
#define write(...) dabwick_write(__VA_ARGS__)
#define pread(...) dabwick_pread(__VA_ARGS__)
#define pwrite(...) dabwick_pwrite(__VA_ARGS__)
#define ftruncate(...) dabwick_ftruncate(__VA_ARGS__)
#define fsync(...) dabwick_fsync(__VA_ARGS__)
#define fchmod(...) dabwick_fchmod(__VA_ARGS__)
#define flock(...) dabwick_flock(__VA_ARGS__)
#define lstat(...) dabwick_lstat(__VA_ARGS__)
#define fstat(...) dabwick_fstat(__VA_ARGS__)
#define fstatat(...) dabwick_fstatat(__VA_ARGS__)
#define access(...) dabwick_access(__VA_ARGS__)
#define chmod(...) dabwick_chmod(__VA_ARGS__)
#define unlink(...) dabwick_unlink(__VA_ARGS__)
#define rename(...) dabwick_rename(__VA_ARGS__)
#define mkdir(...) dabwick_mkdir(__VA_ARGS__)
#define rmdir(...) dabwick_rmdir(__VA_ARGS__)
#define chdir(...) dabwick_chdir(__VA_ARGS__)
#define getcwd(...) dabwick_getcwd(__VA_ARGS__)
#define readlink(...) dabwick_readlink(__VA_ARGS__)
#define realpath(...) dabwick_realpath(__VA_ARGS__)
#define pathconf(...) dabwick_pathconf(__VA_ARGS__)
#define getpid(...) dabwick_getpid(__VA_ARGS__)
#define opendir(...) dabwick_opendir(__VA_ARGS__)
#define readdir(...) dabwick_readdir(__VA_ARGS__)
#define closedir(...) dabwick_closedir(__VA_ARGS__)
#define dirfd(...) dabwick_dirfd(__VA_ARGS__)
