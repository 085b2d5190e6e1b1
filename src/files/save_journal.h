// A save of an enemy as one transaction. A save takes a hidden lock file beside the enemy file
// (".bat.kve.journal") exclusively from its start to its end, when it removes it, so that saves
// of one enemy by several processes take turns; readers wait for it shared. Before the save
// renames its files into place, the lock file is given the save's journal and synced: every
// temporary file with its size, a check sum and the file it becomes, and the stale images to
// remove. A save cut short (a kill, a power cut) leaves the journal; whoever next takes the
// lock finishes that save when every temporary file is whole, and otherwise removes the
// temporary files, so the enemy is read wholly old or wholly new.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/document_name.h"
#include "files/file_services.h"
#include "files/read_limits.h"  // kJournalLimit

struct JournalFile {
  std::string temp, target;
  uint64_t size = 0, sum = 0;
};

struct SaveJournal {
  std::vector<JournalFile> files;  // in the order they are renamed
  std::vector<std::string> stale;  // removed after the renames
};

// The lock and journal file of the enemy `names` names: "." + the enemy file's name in lower
// case + ".journal", cut to fit a name of 255 bytes.
std::string journal_path(const DocumentNames& names);
std::string journal_name(const DocumentNames& names);  // without the folder

// FNV-1a over the bytes: what tells a whole temporary file from a damaged one.
uint64_t content_sum(const std::vector<uint8_t>& bytes);

// The journal as stored, its paths relative to `folder` (the enemy's folder) where they lie in
// it, so that it reads the same from any current folder; and read back (false when it is not
// whole, longer than kJournalLimit, or names a path that is absolute, has a drive, a NUL byte, an
// empty, "." or ".." component: such a path is never one a save wrote, as it writes the paths in
// the folder relative and ".." taken out).
std::vector<uint8_t> journal_bytes(const SaveJournal& journal, const std::string& folder);
bool read_journal(const std::vector<uint8_t>& bytes, const std::string& folder,
                  SaveJournal& journal);

// What became of the save that a reader or a save found: none under way or left; one cut short
// and finished (completed), undone (rolled_back), or that could not be finished (failed); a
// journal this program did not write (it names files that are not the enemy's own, or does not
// parse), or a lock file that is not a regular file of one link or is too large, left alone
// (the enemy is read as it stands); a save still running after the wait (nothing is read).
enum class SaveEnd {
  none,
  completed,
  rolled_back,
  failed,
  foreign,
  lock_not_file,
  lock_too_large,
  busy
};
// The words for an end that the user is told of, to follow "BAT.kve: " ("" for the others):
// "a save record that this program did not write was left alone", ".bat.kve.journal: not a
// regular file", ".bat.kve.journal: too large", "busy: a save is still running".
std::string save_end_note(SaveEnd end, const DocumentNames& names);
// The whole line: "BAT.kve: " + the note, or "BAT.kve is busy: a save is still running".
std::string save_end_line(SaveEnd end, const DocumentNames& names, const std::string& shown);
// True for the ends after which the enemy on disk was left as it stood, with a journal or a
// lock file of someone else's beside it.
bool left_alone(SaveEnd end);

// A journal that read names only files of the enemy `names` names: the enemy file and the images
// a0.spr..a41.spr of its frame folder (any case), and temporary files of the disk's naming
// (FileServices::temp_name) inside the enemy's folder, each file no longer than its kind holds
// (read_limits.h). read_journal has already refused absolute
// paths, drives, NUL bytes and "." or ".." components.
bool names_own_files(const FileServices& disk, const SaveJournal& journal,
                     const DocumentNames& names);

// The lock file held until this goes.
// An exclusive lock (a save's, or a finishing reader's) removes the lock file before it lets go:
// the save is over and nothing of it is left.
class EnemyLock {
 public:
  EnemyLock(const FileServices& disk, const std::string& path, bool exclusive, bool create)
      : disk_(disk),
        path_(path),
        exclusive_(exclusive),
        handle_(disk.lock(path, exclusive, create, made_)) {}
  ~EnemyLock() { release(); }
  EnemyLock(const EnemyLock&) = delete;
  EnemyLock& operator=(const EnemyLock&) = delete;
  int handle() const { return handle_; }
  bool held() const { return handle_ >= 0; }
  // The lock file was made for this lock and no one else held it: no earlier save left it.
  bool made() const { return held() && made_; }
  // Let go, leaving the lock file (and what it holds) in place: a save that could not be
  // finished keeps its journal.
  void keep_file() { exclusive_ = false; }
  void release() {
    if (handle_ < 0) return;
    if (exclusive_) disk_.remove_file(path_);
    disk_.unlock(handle_);
    handle_ = -1;
  }

 private:
  const FileServices& disk_;
  std::string path_;
  bool exclusive_;
  bool made_ = false;  // before handle_, which sets it as it is initialised
  int handle_;
};

// With the lock held exclusively: finishes the save its journal tells of, if any. The journal
// is emptied unless the finishing fails (a folder that cannot be written).
// A journal that does not read or names files not the enemy's own is left as it is (foreign);
// one longer than kJournalLimit too (lock_too_large). The journal's names are found whatever
// their case (FileServices::found_path), by every finisher alike.
SaveEnd finish_unfinished_save(const FileServices& disk, int handle, const DocumentNames& names);
// With the lock held exclusively: removes the temporary files that saves of the enemy cut
// short before their journal left beside it (they are found by the editor's naming of them).
// A save writes them only while it holds the lock file, which goes last, and whoever takes a
// lock file left behind removes them before it goes: so they can only be there while the lock
// file is, and a save that made the lock file itself looks only in the frame folder (a small
// one), not through the enemy's folder, which may hold thousands of files.
void remove_leftover_temps_of(const FileServices& disk, const DocumentNames& names);
void remove_leftover_frame_temps(const FileServices& disk, const DocumentNames& names);

// Reads the enemy with no save of it under way: waits while another process saves it, finishes
// a save that was cut short, then calls `read`, and reads again when the first save of the
// enemy began while it read. What was finished, and why it could not be. A save still holding
// the lock after the wait (kLockBusy) is busy: `read` is not called.
SaveEnd read_settled(const FileServices& disk, const DocumentNames& names,
                     const std::function<void()>& read);
