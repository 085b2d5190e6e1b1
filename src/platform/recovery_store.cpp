/*
 * Handles folders, lock files and background writing for recovery data, and remembers termination
 * signals. BackgroundWriter takes one batch at a time: start() hands it to a thread, run() writes
 * it through write_batch(), and busy(), wait() and last_error() report on it. The mutex guards the
 * batch, its pending flag and its error between the caller and that thread. In synchronous mode
 * start() does the writing itself before it returns. The signal handler only stores a number,
 * which termination_signal() hands to whoever asks.
 */
#include "platform/recovery_store.h"

#if defined(__EMSCRIPTEN__)
#include "platform/browser_page.h"
#endif

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t g_termination = 0;  // written only by the signal handler

extern "C" void note_termination(int signal_number) { g_termination = signal_number; }

}  // namespace

std::string default_recovery_root() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // Only an absolute path is accepted, so a relative or unset variable falls through to HOME, and
  // with neither the result is empty.
  if (state != nullptr && state[0] == '/') return std::string(state) + "/dabwick/recovery";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/')
    return std::string(home) + "/.local/state/dabwick/recovery";
  return "";
}

bool make_folders(const std::string& path) {
  std::error_code ec;
  // The result is not used, since it is false for a folder that is already there; the check below
  // decides.
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

std::vector<std::string> subfolders(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error ends the loop without throwing, so an unreadable folder gives an empty list.
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    if (!it->is_symlink(ec) && it->is_directory(ec))  // a link is never taken for a folder
      names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> entry_names(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void remove_named(const std::string& path, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string entry = path + "/" + name;
    // unlink refuses a folder with EISDIR or EPERM depending on the system; rmdir then removes it
    // only if it is empty.
    if (unlink(entry.c_str()) != 0 && (errno == EISDIR || errno == EPERM)) rmdir(entry.c_str());
  }
  // Fails while an entry not in `names` remains, so a folder holding anything else stays.
  rmdir(path.c_str());
}

int64_t now_seconds() { return static_cast<int64_t>(std::time(nullptr)); }
#if defined(__EMSCRIPTEN__)
// In the page getpid() is always the same; each load of the page is a process of its own.
int process_id() { return browser_page_id(); }
#else
int process_id() { return static_cast<int>(getpid()); }
#endif

int take_lock(const std::string& path) {
  // O_CLOEXEC matters for the lock: a program started from here would otherwise inherit the
  // descriptor and keep the lock held after this process closes its own.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return -1;
  struct stat st {};
  // Only a regular file with a single name is locked, and LOCK_NB makes a lock held elsewhere fail
  // at once instead of waiting.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
      flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void release_lock(int fd) {
  // Closing the descriptor drops the lock; the lock file itself stays on disk.
  if (fd >= 0) close(fd);
}

BackgroundWriter::BackgroundWriter(FileWriter write, FolderRemover remove, bool synchronous)
    : write_(std::move(write)), remove_(std::move(remove)), synchronous_(synchronous) {
  // Where no thread can start (the browser page has none), each batch is written at once.
  if (synchronous_) return;
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    synchronous_ = true;
  }
}

BackgroundWriter::~BackgroundWriter() {
  if (synchronous_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A batch still pending is written before the thread ends, because run() looks at pending_
    // before it gives up.
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

// False means the previous batch is still pending and this one was not taken. True says only that
// it was accepted: a failed write shows in last_error().
bool BackgroundWriter::start(std::vector<FileBytes> files, std::vector<std::string> remove_after,
                             std::vector<std::string> remove_on_failure) {
  if (synchronous_) {
    error_ = write_batch(files, remove_after, remove_on_failure);
    return true;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pending_) return false;
    files_ = std::move(files);
    remove_after_ = std::move(remove_after);
    remove_on_failure_ = std::move(remove_on_failure);
    pending_ = true;
  }
  wake_.notify_all();
  return true;
}

bool BackgroundWriter::busy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_;
}

void BackgroundWriter::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return !pending_; });
}

int BackgroundWriter::last_error() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return error_;
}

int BackgroundWriter::write_batch(const std::vector<FileBytes>& files,
                                  const std::vector<std::string>& remove,
                                  const std::vector<std::string>& remove_on_failure) const {
  // Stops at the first failure. If the second of three files fails, the third is not tried, the
  // `remove_on_failure` folders go and those in `remove` stay; they go only once all three are
  // written.
  for (const FileBytes& f : files) {
    if (const int error = write_(f); error != 0) {
      for (const std::string& path : remove_on_failure) remove_(path);
      return error;
    }
  }
  for (const std::string& path : remove) remove_(path);
  return 0;
}

void BackgroundWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;
    std::vector<FileBytes> files = std::move(files_);
    std::vector<std::string> remove = std::move(remove_after_);
    std::vector<std::string> remove_on_failure = std::move(remove_on_failure_);
    // The lock is released during the slow writing so that busy() and last_error() do not wait for
    // the disk.
    lock.unlock();
    const int error = write_batch(files, remove, remove_on_failure);
    lock.lock();
    // Set under the same lock as pending_, so a caller that wait() lets through reads the error of
    // the batch just finished.
    error_ = error;
    pending_ = false;
    done_.notify_all();
  }
}

void catch_termination_signals() {
  struct sigaction action {};
  action.sa_handler = note_termination;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART is set, so a blocking system call can return early with EINTR when one of these
  // arrives.
  for (int s : {SIGTERM, SIGHUP, SIGINT}) sigaction(s, &action, nullptr);
}

// Stays 0 until a signal arrives, then holds the number of the latest one.
int termination_signal() { return g_termination; }
