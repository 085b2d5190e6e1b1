// What the recovery copies need of the operating system: where they live, a lock that says an
// editor is still at work on its copy, a writer that puts files in place in the background, and
// the signals that ask the editor to end. Paths here are the host's own, not DOS names.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// $XDG_STATE_HOME/dabwick/recovery, or ~/.local/state/dabwick/recovery; "" when neither is known.
std::string default_recovery_root();
// Makes `path` and the folders above it; false when that fails.
bool make_folders(const std::string& path);
// The subfolders of `path`, sorted by name.
std::vector<std::string> subfolders(const std::string& path);
// Removes `path` with everything in it (nothing when it does not exist).
void remove_tree(const std::string& path);
// Seconds since the epoch.
int64_t now_seconds();
int process_id();

// An exclusive lock on the file `path` (created when missing), held while the descriptor is
// open; -1 when another process holds it or the file cannot be made. The kernel lets go of it
// when the process ends, however it ends.
int take_lock(const std::string& path);
void release_lock(int fd);

struct FileBytes {
  std::string path;
  std::vector<uint8_t> bytes;
};

// Writes batches of files on a thread of its own, each file under a temporary name then
// renamed, in the order given; after a batch, removes the folders it was told to.
class BackgroundWriter {
 public:
  BackgroundWriter();
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;
  // False (nothing queued) while the previous batch is still being written.
  bool start(std::vector<FileBytes> files, std::vector<std::string> remove_after);
  bool busy() const;
  void wait();  // until the batch in hand is written
  bool last_ok() const;

 private:
  void run();
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<FileBytes> files_;
  std::vector<std::string> remove_after_;
  bool pending_ = false, stopping_ = false, ok_ = true;
  std::thread thread_;
};

// SIGTERM, SIGHUP and SIGINT no longer end the program at once: they are noted, and
// termination_signal() gives the last one (0 for none) so the editor can end in its own time.
void catch_termination_signals();
int termination_signal();
