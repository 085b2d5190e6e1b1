#include "files/recovery.h"

#include <algorithm>
#include <sstream>

#include "core/confirm_box.h"
#include "core/unrecorded_change.h"
#include "files/document_hold.h"
#include "files/document_snapshot.h"
#include "files/enemy_file.h"
#include "platform/config_files.h"
#include "platform/directory.h"

namespace {

constexpr long kFramesBetweenCopies = 70;  // at most once a second
constexpr const char* kInfoFile = "info.txt";
constexpr size_t kInfoLimit = size_t{64} << 10;  // an info file holds a few short lines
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
  const std::string marker = folder + "/" + kMarkerFile;
  if (file_exists(marker, NameCase::exact)) return true;
  const std::string text = kMarkerText;
  if (write_whole_file(marker, {text.begin(), text.end()}) == kFileOk) return true;
  remove_named(folder, {});  // made here a moment ago, and empty
  return false;
}

std::string generation_folder(const std::string& folder, int generation) {
  return folder + "/g" + std::to_string(generation);
}

std::string image_name(int frame) { return "a" + std::to_string(frame) + ".spr"; }

// The names of files a copy writes in `folder` ("" for none), with the temporary names a write
// cut short may have left of them.
std::vector<std::string> with_temps(const std::string& folder, std::vector<std::string> names) {
  for (const std::string& entry : entry_names(folder))
    if (is_temp_file_name(entry)) names.push_back(entry);
  return names;
}

// A generation's files and folders removed one by one, by the names a copy gives them: what
// else stands there stays, and so do the folders holding it.
void remove_generation(const std::string& folder) {
  const std::string copy = folder + "/" + kCopyBase;
  std::vector<std::string> images;
  for (int f = 0; f < kFrameCount; ++f) images.push_back(image_name(f));
  remove_named(copy, with_temps(copy, images));
  remove_named(folder, with_temps(folder, {std::string(kCopyBase) + ".kve", kInfoFile, kCopyBase}));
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

// This editor's folder `folder` removed as remove_generation removes a generation: its
// generations, its lock and marker files, then the folder, if nothing else is left in it.
void remove_entry(const std::string& folder) {
  std::vector<std::string> own{kLockFile, kMarkerFile};
  for (int g : generations(folder)) {
    remove_generation(generation_folder(folder, g));
    own.push_back("g" + std::to_string(g));
  }
  remove_named(folder, with_temps(folder, own));
}

bool only_among(const std::string& folder, const std::vector<std::string>& allowed,
                bool temps_too = true) {
  for (const std::string& entry : entry_names(folder))
    if (std::find(allowed.begin(), allowed.end(), entry) == allowed.end() &&
        !(temps_too && is_temp_file_name(entry)))
      return false;
  return true;
}

// The folder holds nothing but what this editor writes there: one that holds anything else was
// not all written by it, and is neither offered nor removed.
bool holds_only_own(const std::string& folder) {
  std::vector<std::string> own{kLockFile, kMarkerFile};
  for (int g : generations(folder)) own.push_back("g" + std::to_string(g));
  if (!only_among(folder, own)) return false;
  std::vector<std::string> images;
  for (int f = 0; f < kFrameCount; ++f) images.push_back(image_name(f));
  for (int g : generations(folder)) {
    const std::string gen = generation_folder(folder, g);
    if (!only_among(gen, {std::string(kCopyBase) + ".kve", kInfoFile, kCopyBase}) ||
        !only_among(gen + "/" + kCopyBase, images))
      return false;
  }
  return true;
}

std::vector<uint8_t> info_bytes(const Editor& ed) {
  const std::string text = "name=" + recovery_name(ed.document_name) + "\n" + "folder=\\" +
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

// Why a copy could not be written, from the code of the call that failed.
std::string failure_text(int code) {
  switch (code) {
    case kDiskFull: return "the disk is full";
    case kPermissionDenied: return "the folder is write-protected";
    case kPathNotFound: return "the folder cannot be made";
    default: return "error " + std::to_string(code);
  }
}

// Each file of a copy through the file services, as a Save writes: a temporary file beside it,
// synced, renamed, the rename synced; nothing of a failed file stays.
FileWriter file_writer(FileServices disk) {
  return [disk](const FileBytes& f) {
    const size_t cut = f.path.rfind('/');
    if (cut != std::string::npos && !make_folders(f.path.substr(0, cut)))
      return static_cast<int>(kPathNotFound);
    // A file of the copy is written in its own folder, never through a link elsewhere.
    if (cut != std::string::npos && disk.written_outside &&
        disk.written_outside(f.path, f.path.substr(0, cut)))
      return static_cast<int>(kPathFileAccess);
    std::string temp;
    int code = write_synced_temp(disk, f.path, f.bytes, temp);
    if (code == 0) code = commit_lasting(disk, temp, f.path);
    if (code != 0 && !temp.empty()) disk.remove_file(temp);
    return code;
  };
}

// This editor's own folder, made and locked; tried again each time a copy is due until it works.
bool folder_ready(RecoveryState& r) {
  if (r.lock_fd >= 0) return true;
  if (make_entry(r.folder)) r.lock_fd = take_lock(r.folder + "/" + kLockFile);
  return r.lock_fd >= 0;
}

// Whether the enemy as it stands needs a copy: changes not saved, or a press or a selection
// that has changed it since the last step.
bool copy_wanted(const Editor& ed) { return ed.history.unsaved || unrecorded_change(ed); }

bool news_since_copy(const Editor& ed) {
  const RecoveryState& r = ed.recovery;
  return ed.history.changes != r.written_changes || ed.history.edits != r.written_edits;
}

void note_failure(RecoveryState& r, const std::string& why) {
  r.failing = true;
  r.failure = why;
}

// The batch in hand once it is written: the copy it holds is the one on disk, or it failed and
// the one before stays.
void take_result(RecoveryState& r) {
  if (!r.writing || r.writer->busy()) return;
  r.writing = false;
  if (const int error = r.writer->last_error(); error != 0) {
    note_failure(r, failure_text(error));
    return;
  }
  r.generation = r.writing_generation;
  r.copy_present = true;
  r.written_changes = r.writing_changes;
  r.written_edits = r.writing_edits;
  r.written_unrecorded = r.writing_unrecorded;
  r.failing = false;
  r.failure_shown = false;
}

void start_copy(Editor& ed) {
  RecoveryState& r = ed.recovery;
  forget_listing(ed.search);  // a dialog that shows the copies' folder reads it again
  r.written_once = true;
  r.last_write_frame = ed.gk.frames;
  if (!folder_ready(r)) {
    note_failure(r, failure_text(kPathNotFound));
    return;
  }
  const int generation = r.generation + 1;
  const std::string folder = generation_folder(r.folder, generation);
  // A generation that fails goes, so the one before stays the newest whole one.
  if (!r.writer->start(copy_files(ed, folder), other_generations(r, generation), {folder})) return;
  r.writing = true;
  r.writing_generation = generation;
  r.writing_changes = ed.history.changes;
  r.writing_edits = ed.history.edits;
  r.writing_unrecorded = unrecorded_change(ed);
  take_result(r);  // a writer of a headless run is done already
}

// The message box tells once why copies fail, when no press is under way.
void tell_failure(Editor& ed) {
  RecoveryState& r = ed.recovery;
  if (!r.failing || r.failure_shown || ed.st.mouse_buttons != 0 ||
      ed.history.buttons_last_pass != 0)
    return;
  r.failure_shown = true;
  message_box(ed, "Recovery copies cannot be written:", r.failure);
}

// The info file with its name line replaced.
std::string renamed(const std::string& info, const std::string& name) {
  std::string out;
  size_t start = 0;
  while (start < info.size()) {
    size_t end = info.find('\n', start);
    end = end == std::string::npos ? info.size() : end + 1;
    const std::string line = info.substr(start, end - start);
    out += line.rfind("name=", 0) == 0 ? "name=" + name + "\n" : line;
    start = end;
  }
  return out;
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
    std::string text;
    if (read_plain_file(copy + "/" + kInfoFile, kInfoLimit, text) != PlainRead::ok) continue;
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
  remove_entry(folder);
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
  hold_document(ed);
  ed.history.saved_position.reset();  // the work is not on disk until it is saved
  ed.history.changes++;               // and this editor keeps a copy of its own
  remove_entry(l.folder);
  return true;
}

}  // namespace

std::string recovery_name(const std::string& name) {
  if (name.empty() || name[0] == '\\' || (name.size() >= 2 && name[1] == ':')) return name;
  return "\\" + current_directory() + "\\" + name;
}

void start_recovery(Editor& ed, const std::string& root, bool synchronous,
                    const FileServices& disk) {
  RecoveryState& r = ed.recovery;
  if (root.empty()) return;
  r.root = root;
  r.folder = root + "/" + kEntryPrefix + std::to_string(now_seconds()) + "-" +
             std::to_string(process_id());
  r.started_in = "\\" + current_directory();
  r.writer = std::make_shared<BackgroundWriter>(file_writer(disk), remove_generation, synchronous);
  // A folder that cannot be made now is tried again, and reported, when the first copy is due;
  // that it cannot is also told at start-up (offer_leftover_copies).
  if (!folder_ready(r)) r.unusable = root;
}

void keep_recovery_copy(Editor& ed) {
  RecoveryState& r = ed.recovery;
  if (r.root.empty()) return;
  tell_failure(ed);
  if (r.writer->busy()) return;
  take_result(r);
  if (!news_since_copy(ed) && !r.failing) return;
  const History& h = ed.history;
  if (!copy_wanted(ed)) {
    if (r.copy_present && r.writer->start({}, other_generations(r, -1))) r.copy_present = false;
    r.written_changes = h.changes;
    r.written_edits = h.edits;
    r.failing = false;  // nothing needs a copy now
    return;
  }
  // Input that changed nothing since a copy of the last step (a key held, a button pressed)
  // needs no new one.
  if (h.changes == r.written_changes && r.copy_present && !r.failing && !r.written_unrecorded &&
      !unrecorded_change(ed)) {
    r.written_edits = h.edits;
    return;
  }
  // At most once a second; a copy that failed is tried again as often.
  if (r.written_once && ed.gk.frames - r.last_write_frame < kFramesBetweenCopies) return;
  start_copy(ed);
}

std::string write_recovery_copy_now(Editor& ed) {
  RecoveryState& r = ed.recovery;
  if (r.root.empty()) return "";
  r.writer->wait();
  take_result(r);
  if (!copy_wanted(ed)) return "";
  if (news_since_copy(ed) || !r.copy_present || r.failing) {
    start_copy(ed);
    r.writer->wait();
    take_result(r);
  }
  return r.failing ? r.failure : "";
}

void end_recovery(Editor& ed, bool work_kept) {
  RecoveryState& r = ed.recovery;
  if (r.root.empty()) return;
  r.writer->wait();
  take_result(r);
  release_lock(r.lock_fd);
  // Nothing unsaved (the copy may not have been removed yet) needs no copy either.
  if (work_kept || !r.copy_present || !copy_wanted(ed)) remove_entry(r.folder);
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
    if (folder != r.folder && is_recovery_entry(r.root, name) && holds_only_own(folder) &&
        take_leftover(folder, l))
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
        remove_entry(l.folder);
      }
    }
    release_lock(l.lock_fd);
  }
}

void rename_recovery_copy(Editor& ed) {
  RecoveryState& r = ed.recovery;
  if (r.root.empty()) return;
  r.writer->wait();
  take_result(r);
  // Every generation, the newest being offered first; one without its info file was not
  // written to its end and stays as it is.
  for (int g : generations(r.folder)) {
    const std::string info_path = generation_folder(r.folder, g) + "/" + kInfoFile;
    std::string info;
    if (read_plain_file(info_path, kInfoLimit, info) != PlainRead::ok) continue;
    const std::string text = renamed(info, recovery_name(ed.document_name));
    write_whole_file(info_path, {text.begin(), text.end()});
  }
}

void drop_recovery_copy(Editor& ed) {
  RecoveryState& r = ed.recovery;
  if (r.root.empty()) return;
  r.writer->wait();
  take_result(r);
  for (int g : generations(r.folder)) remove_generation(generation_folder(r.folder, g));
  // What is saved needs no copy.
  r.copy_present = false;
  r.written_changes = ed.history.changes;
  r.written_edits = ed.history.edits;
  r.written_unrecorded = false;
  r.failing = false;
}
