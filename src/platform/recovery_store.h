// What the recovery copies need of the operating system: where they live, a lock that says an
// editor is still at work on its copy, a writer that puts files in place in the background, and
// the signals that ask the editor to end. Paths here are the host's own, not DOS names.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// $XDG_STATE_HOME/dabwick/recovery, or ~/.local/state/dabwick/recovery; "" when neither is known.
std::string default_recovery_root();
// Makes `path` and the folders above it; false when that fails.
bool make_folders(const std::string& path);
// The subfolders of `path` (links to folders left out), sorted by name.
std::vector<std::string> subfolders(const std::string& path);
// Every name in the folder `path` (links, files and folders alike, none followed), sorted.
std::vector<std::string> entry_names(const std::string& path);
// Removes from the folder `path` the entries `names` (a link is removed itself, never what it
// names; a folder only when empty), then `path` itself when nothing is left in it. Nothing the
// editor did not name is removed: a recovery folder may be one the user keeps things in.
void remove_named(const std::string& path, const std::vector<std::string>& names);
// Seconds since the epoch.
int64_t now_seconds();
int process_id();

// An exclusive lock on the file `path` (created when missing), held while the descriptor is
// open; -1 when another process holds it, the file cannot be made, or it is a link (dangling or
// not) or anything but a regular file of one link. The kernel lets go of it
// when the process ends, however it ends.
int take_lock(const std::string& path);
void release_lock(int fd);

struct FileBytes {
  std::string path;
  std::vector<uint8_t> bytes;
};

// Puts one file in place whole; 0, or the code of what failed.
using FileWriter = std::function<int(const FileBytes&)>;

// Removes a folder that a batch wrote (only what the batch's writer puts there).
using FolderRemover = std::function<void(const std::string&)>;

// Writes batches of files with `write`, in the order given, on a thread of its own (or, when
// `synchronous`, in the call that starts the batch). After a batch written whole it removes the
// folders it was told to with `remove`; after one that failed, the folders it was told to on
// failure.
class BackgroundWriter {
 public:
  BackgroundWriter(FileWriter write, FolderRemover remove, bool synchronous);
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;
  // False (nothing queued) while the previous batch is still being written.
  bool start(std::vector<FileBytes> files, std::vector<std::string> remove_after,
             std::vector<std::string> remove_on_failure = {});
  bool busy() const;
  void wait();             // until the batch in hand is written
  int last_error() const;  // 0 when the last batch was written whole

 private:
  void run();
  int write_batch(const std::vector<FileBytes>& files, const std::vector<std::string>& remove,
                  const std::vector<std::string>& remove_on_failure) const;
  FileWriter write_;
  FolderRemover remove_;
  bool synchronous_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<FileBytes> files_;
  std::vector<std::string> remove_after_, remove_on_failure_;
  bool pending_ = false, stopping_ = false;
  int error_ = 0;
  std::thread thread_;
};

// SIGTERM, SIGHUP and SIGINT no longer end the program at once: they are noted, and
// termination_signal() gives the last one (0 for none) so the editor can end in its own time.
void catch_termination_signals();
int termination_signal();
