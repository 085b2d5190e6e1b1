#include "files/recovery.h"

#include <algorithm>
#include <sstream>

#include "core/confirm_box.h"
#include "files/document_snapshot.h"
#include "files/enemy_file.h"

namespace {

constexpr long kFramesBetweenCopies = 70;  // at most once a second
constexpr const char* kInfoFile = "info.txt";
constexpr const char* kLockFile = "lock";
constexpr const char* kCopyBase = "copy";
// The editor's own folders in the recovery folder: "dabwick-<seconds>-<process>" holding this
// marker file. Nothing else there is ever opened, locked or removed: the folder may be one the
// user keeps other things in ("--recovery ." among enemies' frame folders).
constexpr const char* kEntryPrefix = "dabwick-";
constexpr const char* kMarkerFile = "dabwick-recovery";
constexpr const char* kMarkerText = "Recovery copy of unsaved work, kept by dabwick.\n";

bool all_digits(const std::string& s) {
  return !s.empty() && s.size() < 19 && s.find_first_not_of("0123456789") == std::string::npos;
}

// Named as this editor names its folders, and marked as one of them.
bool is_recovery_entry(const std::string& root, const std::string& name) {
  if (name.rfind(kEntryPrefix, 0) != 0) return false;
  const std::string rest = name.substr(std::string(kEntryPrefix).size());
  const size_t dash = rest.find('-');
  if (dash == std::string::npos || !all_digits(rest.substr(0, dash)) ||
      !all_digits(rest.substr(dash + 1)))
    return false;
  return file_exists(root + "/" + name + "/" + kMarkerFile, NameCase::exact);
}

// This editor's folder made and marked; false when the recovery folder does not take it.
bool make_entry(const std::string& folder) {
  if (!make_folders(folder)) return false;
  const std::string text = kMarkerText;
  if (write_whole_file(folder + "/" + kMarkerFile, {text.begin(), text.end()}) == kFileOk)
    return true;
  remove_tree(folder);  // made here a moment ago, and empty
  return false;
}

std::string generation_folder(const std::string& folder, int generation) {
  return folder + "/g" + std::to_string(generation);
}

// The generations a folder holds, newest first.
std::vector<int> generations(const std::string& folder) {
  std::vector<int> found;
  for (const std::string& name : subfolders(folder)) {
    if (name.size() < 2 || name[0] != 'g') continue;
    const std::string digits = name.substr(1);
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    found.push_back(std::stoi(digits));
  }
  std::sort(found.rbegin(), found.rend());
  return found;
}

// The name the document has seen from the start folder: a name typed relative to the folder
// the browser stood in is made whole with that folder.
std::string whole_name(const std::string& name) {
  if (name.empty() || name[0] == '\\' || (name.size() >= 2 && name[1] == ':')) return name;
  return "\\" + current_directory() + "\\" + name;
}

std::vector<uint8_t> info_bytes(const Editor& ed) {
  const std::string text = "name=" + whole_name(ed.document_name) + "\n" + "folder=\\" +
                           current_directory() + "\n" + "started_in=" + ed.recovery.started_in +
                           "\n" + "time=" + std::to_string(now_seconds()) + "\n";
  return {text.begin(), text.end()};
}

// The copy's files, the info file last: a copy without it was cut short.
std::vector<FileBytes> copy_files(Editor& ed, const std::string& folder) {
  DocumentFiles doc = snapshot_document(ed);
  std::vector<FileBytes> files;
  for (size_t f = 0; f < doc.images.size(); ++f)
    files.push_back(
        {folder + "/" + kCopyBase + "/a" + std::to_string(f) + ".spr", std::move(doc.images[f])});
  files.push_back({folder + "/" + kCopyBase + ".kve", enemy_file_bytes(doc.data)});
  files.push_back({folder + "/" + kInfoFile, info_bytes(ed)});
  return files;
}

// Every generation but `keep` (-1: all of them).
std::vector<std::string> other_generations(const RecoveryState& r, int keep) {
  std::vector<std::string> old;
  for (int g : generations(r.folder))
    if (g != keep) old.push_back(generation_folder(r.folder, g));
  return old;
}

bool start_copy(Editor& ed) {
  RecoveryState& r = ed.recovery;
  const int generation = r.generation + 1;
  const std::string folder = generation_folder(r.folder, generation);
  if (!r.writer->start(copy_files(ed, folder), other_generations(r, generation))) return false;
  r.generation = generation;
  r.copy_present = true;
  r.written_changes = ed.history.changes;
  r.written_once = true;
  r.last_write_frame = ed.gk.frames;
  return true;
}

struct Leftover {
  std::string folder, copy, name;
  int64_t time = 0;
  int lock_fd = -1;
  bool cut_short = false;  // written in part only: the editor ended while writing it
};

std::string info_value(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

// A folder of a copy no running editor holds (its lock could be taken), with the newest
// generation that was written to its end; a folder without one holds nothing to recover.
bool take_leftover(const std::string& folder, Leftover& out) {
  const int fd = take_lock(folder + "/" + kLockFile);
  if (fd < 0) return false;
  for (int g : generations(folder)) {
    const std::string copy = generation_folder(folder, g);
    std::vector<uint8_t> info;
    if (read_whole_file(copy + "/" + kInfoFile, info) != 0) continue;
    const std::string text(info.begin(), info.end());
    out = {folder, copy, info_value(text, "name"), 0, fd};
    const std::string time = info_value(text, "time");
    if (!time.empty() && time.find_first_not_of("0123456789") == std::string::npos &&
        time.size() < 19)
      out.time = std::stoll(time);
    return true;
  }
  // Generations without their info file were cut short; they stay for the user to look at.
  if (!generations(folder).empty()) {
    out = {folder, folder, "", 0, fd, true};
    return true;
  }
  release_lock(fd);
  remove_tree(folder);
  return false;
}

// True when the whole copy reads: the enemy file and every one of its images.
bool reads_completely(const Leftover& l) {
  auto probe = std::make_unique<Editor>();
  probe->document_name = l.copy + "/" + kCopyBase;
  const LoadResult read = load_document(*probe);
  return read.ok && read.unread_frames.empty();
}

// A long path keeps its end, where the enemy's own name stands.
std::string shown(const std::string& path) {
  constexpr size_t kRoom = 29;
  return path.size() <= kRoom ? path : "..." + path.substr(path.size() - (kRoom - 3));
}

bool recover(Editor& ed, const Leftover& l) {
  ed.document_name = l.copy + "/" + kCopyBase;
  if (!load_document(ed).ok) return false;
  ed.document_name = l.name;
  ed.history.saved_position.reset();  // the work is not on disk until it is saved
  ed.history.changes++;               // and this editor keeps a copy of its own
  remove_tree(l.folder);
  return true;
}

}  // namespace

void start_recovery(Editor& ed, const std::string& root) {
  RecoveryState& r = ed.recovery;
  if (root.empty()) return;
  const std::string folder = root + "/" + kEntryPrefix + std::to_string(now_seconds()) + "-" +
                             std::to_string(process_id());
  if (!make_folders(root) || !make_entry(folder)) {
    r.unusable = root;
    return;
  }
  r.lock_fd = take_lock(folder + "/" + kLockFile);
  if (r.lock_fd < 0) {
    remove_tree(folder);
    r.unusable = root;
    return;
  }
  r.root = root;
  r.folder = folder;
  r.started_in = "\\" + current_directory();
  r.writer = std::make_shared<BackgroundWriter>();
}

void keep_recovery_copy(Editor& ed) {
  RecoveryState& r = ed.recovery;
  if (r.root.empty() || r.writer->busy()) return;
  const History& h = ed.history;
  if (!h.unsaved) {
    if (r.copy_present && r.writer->start({}, other_generations(r, -1))) r.copy_present = false;
    r.written_changes = h.changes;
    return;
  }
  // Nothing new since the copy (or since the saved state: a selection floating over it is not
  // yet a change).
  if (h.changes == r.written_changes) return;
  if (r.written_once && ed.gk.frames - r.last_write_frame < kFramesBetweenCopies) return;
  start_copy(ed);
}

void write_recovery_copy_now(Editor& ed) {
  RecoveryState& r = ed.recovery;
  if (r.root.empty()) return;
  r.writer->wait();
  if (ed.history.unsaved && (ed.history.changes != r.written_changes || !r.copy_present)) {
    start_copy(ed);
    r.writer->wait();
  }
}

void end_recovery(Editor& ed, bool work_kept) {
  RecoveryState& r = ed.recovery;
  if (r.root.empty()) return;
  r.writer->wait();
  release_lock(r.lock_fd);
  // Nothing unsaved (the copy may not have been removed yet) needs no copy either.
  if (work_kept || !r.copy_present || !ed.history.unsaved) remove_tree(r.folder);
  r.lock_fd = -1;
  r.root.clear();
}

void offer_leftover_copies(Editor& ed) {
  const RecoveryState& r = ed.recovery;
  if (!r.unusable.empty()) message_box(ed, "Recovery folder not writable:", shown(r.unusable));
  if (r.root.empty()) return;
  std::vector<Leftover> leftovers;
  for (const std::string& name : subfolders(r.root)) {
    const std::string folder = r.root + "/" + name;
    Leftover l;
    if (folder != r.folder && is_recovery_entry(r.root, name) && take_leftover(folder, l))
      leftovers.push_back(l);
  }
  std::stable_sort(leftovers.begin(), leftovers.end(),
                   [](const Leftover& a, const Leftover& b) { return a.time > b.time; });
  bool recovered = false;
  for (const Leftover& l : leftovers) {
    // A copy that does not read completely is never offered as good.
    if (l.cut_short || !reads_completely(l)) {
      message_box(ed, "A recovery copy did not read:", shown(l.copy));
      release_lock(l.lock_fd);
      continue;
    }
    // Once one is taken the rest wait for the next start: taking another would replace it.
    if (!recovered) {
      const std::string name = l.name.empty() ? "(no name)" : shown(l.name);
      if (ask_yes_no_lines(ed, {"Recover unsaved work?", name})) {
        recovered = recover(ed, l);
      } else {
        remove_tree(l.folder);
      }
    }
    release_lock(l.lock_fd);
  }
}
