/*
 * Picks the settings folder from the environment, and reads or replaces small files by host path.
 * Reading opens the file first and then checks the open descriptor, so the file checked is the
 * file read. Replacing runs make_temporary, write_all, close and rename in that order, so the
 * target's name passes to the new file only once its text is written.
 */
#include "platform/config_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

// Opened as nothing but the file itself: never through a link, never waiting on a pipe.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes 0 bytes counts as failure, as retrying it could loop forever.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A new file beside `target`, made with O_EXCL under a name no other run takes: a file or link
// planted under a fixed temporary name is never written through.
int make_temporary(const std::string& target, std::string& temporary) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Nanoseconds stay below 2^30, so the process id above bit 32 never mixes with them: id 5 and 7
  // ns give 21474836487, and the next attempt ends in 488.
  const unsigned long long seed = (static_cast<unsigned long long>(getpid()) << 32) ^
                                  static_cast<unsigned long long>(now.tv_nsec);
  constexpr int kTries = 100;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    temporary = target + ".new-" + std::to_string(seed + static_cast<unsigned>(attempt));
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | kOpenFlags, 0644);
    // Only a taken name is worth another attempt; other errors would meet the next name too.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::string default_config_folder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/dabwick";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/dabwick";
  return "";
}

PlainRead read_plain_file(const std::string& path, size_t limit, std::string& text) {
  const int fd = open(path.c_str(), O_RDONLY | kOpenFlags);
  if (fd < 0)
    return errno == ENOENT  ? PlainRead::missing
           : errno == ELOOP ? PlainRead::not_regular
                            : PlainRead::unreadable;
  struct stat st {};
  PlainRead result = PlainRead::ok;
  if (fstat(fd, &st) != 0)
    result = PlainRead::unreadable;
  else if (!S_ISREG(st.st_mode) || st.st_nlink != 1)
    result = PlainRead::not_regular;
  else if (static_cast<uint64_t>(st.st_size) > limit)
    result = PlainRead::too_large;
  std::string read;
  char block[4096];
  while (result == PlainRead::ok) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = PlainRead::unreadable;
    if (n <= 0) break;
    // The file may grow after fstat, so the limit is checked again for each block. With a limit of
    // 5000, blocks of 4096 and 904 bytes pass, and one byte more is too_large.
    if (read.size() + static_cast<size_t>(n) > limit) result = PlainRead::too_large;
    read.append(block, static_cast<size_t>(n));
  }
  close(fd);
  // On any other result the caller's text stays as it was.
  if (result == PlainRead::ok) text = std::move(read);
  return result;
}

bool replace_host_file(const std::string& path, const std::string& text) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // The error is not looked at here: without the folder, make_temporary fails to open its file.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string temporary;
  const int fd = make_temporary(path, temporary);
  if (fd < 0) return false;
  const bool written = write_all(fd, text);
  // close comes first so that the descriptor is released even after a failed write.
  if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}
