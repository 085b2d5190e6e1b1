// Saving and loading a document: the enemy file beside a frame folder of a0.spr .. a41.spr.
// Saving never damages the document already on disk, and loading changes nothing until both
// the enemy file and the images have been read and checked.
#include "files/enemy_file.h"

#include <memory>

#include "files/document_snapshot.h"
#include "files/file_replacement.h"
#include "files/read_limits.h"
#include "files/save_journal.h"
#include "platform/file_lock.h"

namespace {

FileResult failed(const std::string& why) { return {false, why}; }

// The frame folder is the enemy's name; it may also hold files of the user's, so saving
// creates it when missing and never removes it.
FileResult ensure_frame_folder(const FileServices& disk, const std::string& folder, bool& created) {
  const ReplacementResult made = ensure_folder(disk, folder, created);
  return {made.ok, made.error};
}

std::vector<FileToWrite> files_to_write(const DocumentNames& names, DocumentFiles& doc) {
  std::vector<FileToWrite> files;
  for (size_t f = 0; f < doc.images.size(); ++f)
    files.push_back({frame_image_path(names, static_cast<int>(f)), std::move(doc.images[f]),
                     kFrameImageFileLimit});
  // The enemy file goes in last: until it is replaced, the old one describes the old frames.
  files.push_back({names.enemy_file(), enemy_file_bytes(doc.data), kTextFileLimit});
  return files;
}

// Images of frames past the last saved one belong to an older save.
std::vector<std::string> stale_images(const DocumentNames& names, size_t saved_frames) {
  std::vector<std::string> stale;
  for (int f = static_cast<int>(saved_frames); f < kFrameCount; ++f)
    stale.push_back(frame_image_path(names, f));
  return stale;
}

// The first file (its last part) that a save would write through a link to outside the folder
// that holds the enemy, or "": a shared folder must not aim a save at another file of the user's.
std::string link_out_of_folder(const FileServices& disk, const std::vector<FileToWrite>& files,
                               const std::string& folder) {
  if (!disk.written_outside) return "";
  for (const FileToWrite& file : files)
    if (disk.written_outside(file.path, folder))
      return file.path.substr(file.path.find_last_of("\\/") + 1);
  return "";
}

std::vector<FrameImageRead> read_images(const FileServices& disk, const DocumentNames& names,
                                        size_t frames, size_t capacity) {
  std::vector<FrameImageRead> images(frames);
  for (size_t f = 0; f < frames; ++f) {
    std::vector<uint8_t> file;
    // A missing image leaves its frame empty; it does not stop the document from loading. One
    // longer than any image the buffer takes is not read at all.
    const std::string path = frame_image_path(names, static_cast<int>(f));
    const int code = read_file_bounded(disk, path, kImageHeaderBytes + capacity, file);
    if (code == 0)
      images[f] = read_frame_image(file, capacity);
    else
      images[f].error = code == kFileTooLarge ? "larger than the image buffer" : "missing";
  }
  return images;
}

std::string read_failure(const std::string& file, int code) {
  if (code == kFileNotFound || code == kPathNotFound) return file + " is not there";
  if (code == kPermissionDenied) return file + " may not be read";
  if (code == kPathFileAccess) return file + " is not a file";
  if (code == kFileTooLarge) return file + " is too large";
  if (code == kOutOfMemory) return "no memory to read " + file;
  return "could not read " + file;
}

}  // namespace

FileResult save_document(Editor& ed) { return save_document(ed, system_file_services()); }
LoadResult load_document(Editor& ed) { return load_document(ed, system_file_services()); }

FileResult save_document(Editor& ed, const FileServices& disk) {
  clear_layer(ed.gk, kDialogLayer);
  const DocumentNames names = document_names(ed.document_name);
  if (!names.ok()) return failed(names.refusal);
  if (disk.is_root_folder && disk.is_root_folder(names.folder))
    return failed("not into the root folder");
  if (!names.folder.empty() && !disk.directory_exists(names.folder))
    return failed("no folder " + names.folder);
  // Saves of one enemy take turns, and one that was cut short is finished first.
  EnemyLock lock(disk, journal_path(names), true, true);
  if (lock.handle() == kLockBusy) return failed(names.base + ".kve is busy");
  // A lock file or a journal of someone else's is left as it is, and nothing is written.
  if (lock.handle() == kLockNotFile)
    return failed(save_end_line(SaveEnd::lock_not_file, names, names.base + ".kve"));
  if (lock.held()) {
    const SaveEnd end = finish_unfinished_save(disk, lock.handle(), names);
    if (end == SaveEnd::failed || left_alone(end)) lock.keep_file();
    if (end == SaveEnd::failed) return failed("could not finish the last save");
    if (left_alone(end)) return failed(save_end_line(end, names, names.base + ".kve"));
    // Leftovers of an interrupted save are only there beside a lock file that was already
    // there (save_journal.h); the frame folder, small, is looked through whatever, when it is
    // there as the disk names it (a command's disk asks for the name as written, and reads no
    // folder to spell it).
    if (!lock.made())
      remove_leftover_temps_of(disk, names);
    else if (disk.directory_exists(names.frame_folder()))
      remove_leftover_frame_temps(disk, names);
  }
  bool created_folder = false;
  if (FileResult folder = ensure_frame_folder(disk, names.frame_folder(), created_folder);
      !folder.ok)
    return folder;
  DocumentFiles doc = snapshot_document(ed);
  const size_t saved_frames = doc.images.size();
  std::vector<FileToWrite> files = files_to_write(names, doc);
  if (const std::string link = link_out_of_folder(disk, files, names.folder); !link.empty()) {
    if (created_folder) disk.remove_directory(names.frame_folder());
    return failed(link + ": a link out of the enemy's folder");
  }
  const ReplacementJournal journal{lock.handle(), names.folder};
  const ReplacementResult replaced = replace_files(disk, files, stale_images(names, saved_frames),
                                                   lock.held() ? &journal : nullptr);
  lock.release();  // the save is over: the lock file goes
  if (!replaced.ok) {
    if (created_folder) disk.remove_directory(names.frame_folder());
    return failed(replaced.error);
  }
  ed.document_name = names.document_name();
  return {};
}

FileResult save_enemy(const FileServices& disk, const std::string& name, const EnemyFileData& data,
                      const std::vector<FrameImageRead>& images, int frame_delay) {
  auto ed = std::make_unique<Editor>();
  apply_document(*ed, data, images);
  ed->st.frame_delay = frame_delay;
  ed->document_name = name;
  return save_document(*ed, disk);
}

LoadResult load_document(Editor& ed, const FileServices& disk) {
  LoadResult result;
  const DocumentNames names = document_names(ed.document_name);
  if (!names.ok()) {
    result.ok = false;
    result.message = names.refusal;
    return result;
  }
  const std::string enemy_file = enemy_file_to_open(names);
  int code = 0;
  EnemyFileRead read;
  std::vector<FrameImageRead> images;
  const SaveEnd end = read_settled(disk, names, [&] {
    std::vector<uint8_t> bytes;
    images.clear();
    code = read_file_bounded(disk, enemy_file, kTextFileLimit, bytes);
    if (code != 0) return;
    read = read_enemy_file(bytes);
    if (read.ok)
      images = read_images(disk, names, read.data.frames.size(), ed.big_buffer.bytes.size());
  });
  const std::string shown = enemy_file.substr(names.folder.size());
  if (end == SaveEnd::busy) {
    result.ok = false;
    result.message = save_end_line(end, names, shown);
    return result;
  }
  if (left_alone(end)) result.notice = save_end_line(end, names, shown);
  if (code != 0) {
    result.ok = false;
    result.message = read_failure(shown, code);
    return result;
  }
  if (!read.ok) {
    result.ok = false;
    result.message = read.error;
    return result;
  }
  for (size_t f = 0; f < images.size(); ++f)
    if (!images[f].ok) result.unread_frames.push_back(static_cast<int>(f));
  apply_document(ed, read.data, images);
  ed.document_name = names.document_name();
  return result;
}

int first_gap_before_painted_frames(Editor& ed) {
  const std::vector<bool> painted = painted_frames(ed);
  int gap = -1;
  for (int f = 0; f < kFrameCount; ++f) {
    if (!painted[f] && gap < 0) gap = f;
    if (painted[f] && gap >= 0) return gap;
  }
  return -1;
}
