#include "platform/recovery_store.h"

#if defined(__EMSCRIPTEN__)
#include "platform/browser_page.h"
#endif

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t g_termination = 0;  // written only by the signal handler

extern "C" void note_termination(int signal_number) { g_termination = signal_number; }

// The file put in place whole: written and synced under a temporary name, then renamed.
bool write_in_place(const FileBytes& f) {
  std::error_code ec;
  fs::create_directories(fs::path(f.path).parent_path(), ec);
  const std::string temp = f.path + ".~";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < f.bytes.size()) {
    const ssize_t n = write(fd, f.bytes.data() + done, f.bytes.size() - done);
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (ok && fsync(fd) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  if (ok && rename(temp.c_str(), f.path.c_str()) != 0) ok = false;
  if (!ok) unlink(temp.c_str());
  return ok;
}

// Writes the files in order, then (when all were written) removes the folders.
bool write_batch(const std::vector<FileBytes>& files, const std::vector<std::string>& remove) {
  for (const FileBytes& f : files)
    if (!write_in_place(f)) return false;
  for (const std::string& path : remove) remove_tree(path);
  return true;
}

}  // namespace

std::string default_recovery_root() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/dabwick/recovery";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/')
    return std::string(home) + "/.local/state/dabwick/recovery";
  return "";
}

bool make_folders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

std::vector<std::string> subfolders(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec)) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void remove_tree(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

int64_t now_seconds() { return static_cast<int64_t>(std::time(nullptr)); }
#if defined(__EMSCRIPTEN__)
// In the page getpid() is always the same; each load of the page is a process of its own.
int process_id() { return browser_page_id(); }
#else
int process_id() { return static_cast<int>(getpid()); }
#endif

int take_lock(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void release_lock(int fd) {
  if (fd >= 0) close(fd);
}

// Where no thread can start (the browser build has none), each batch is written at once.
BackgroundWriter::BackgroundWriter() {
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
  }
}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool BackgroundWriter::start(std::vector<FileBytes> files, std::vector<std::string> remove_after) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pending_) return false;
    files_ = std::move(files);
    remove_after_ = std::move(remove_after);
    pending_ = true;
  }
  if (!thread_.joinable()) {
    const std::lock_guard<std::mutex> lock(mutex_);
    ok_ = write_batch(files_, remove_after_);
    pending_ = false;
    return true;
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

bool BackgroundWriter::last_ok() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ok_;
}

void BackgroundWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;
    std::vector<FileBytes> files = std::move(files_);
    std::vector<std::string> remove = std::move(remove_after_);
    lock.unlock();
    bool ok = true;
    for (const FileBytes& f : files) {
      if (!write_in_place(f)) {
        ok = false;
        break;
      }
    }
    if (ok)
      for (const std::string& path : remove) remove_tree(path);
    lock.lock();
    ok_ = ok;
    pending_ = false;
    done_.notify_all();
  }
}

void catch_termination_signals() {
  struct sigaction action {};
  action.sa_handler = note_termination;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGTERM, SIGHUP, SIGINT}) sigaction(s, &action, nullptr);
}

int termination_signal() { return g_termination; }
