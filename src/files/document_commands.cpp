#include "files/document_commands.h"

#include <algorithm>
#include <cctype>

#include "core/confirm_box.h"
#include "files/document_hold.h"
#include "files/enemy_file.h"
#include "files/recovery.h"
#include "platform/directory.h"

namespace {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// DOS names are the same whatever their case.
bool same_enemy(const DocumentNames& a, const DocumentNames& b) {
  return a.ok() && b.ok() && upper(a.enemy_file()) == upper(b.enemy_file());
}

// Frame images in the enemy's folder, which a save replaces or removes, even where the enemy
// file itself is gone.
bool frame_folder_holds_images(const DocumentNames& names, const FileServices& disk) {
  for (int f = 0; f < kFrameCount; ++f)
    if (disk.file_exists(frame_image_path(names, f))) return true;
  return false;
}

bool may_replace(Editor& ed, const DocumentNames& names, const FileServices& disk) {
  const bool enemy_file = disk.file_exists(names.enemy_file());
  if (!enemy_file && !frame_folder_holds_images(names, disk)) return true;
  if (same_enemy(names, document_names(ed.document_name))) return true;
  return ask_yes_no(ed, upper(names.base) + (enemy_file ? ".KVE" : "") + " exists. Replace it?");
}

bool may_leave_frames_out(Editor& ed) {
  const int gap = first_gap_before_painted_frames(ed);
  if (gap < 0) return true;
  return ask_yes_no(
      ed, "Frame " + std::to_string(gap) + " is empty: frames after it are not saved. Save?");
}

std::string frame_list(const std::vector<int>& frames) {
  std::string text = frames.size() == 1 ? "frame " : "frames ";
  for (size_t i = 0; i < frames.size(); ++i)
    text += (i == 0 ? "" : ", ") + std::to_string(frames[i]);
  return text + (frames.size() == 1 ? " is empty" : " are empty");
}

// A folder of many entries is read once for the whole load, not once for each name to find.
LoadResult load_with_kept_names(Editor& ed, const FileServices& disk) {
  const KeptFolderNames kept;
  return load_document(ed, disk);
}

}  // namespace

bool save_named(Editor& ed, const std::string& name, bool renaming) {
  return save_named(ed, name, renaming, system_file_services());
}
bool open_named(Editor& ed, const std::string& name) {
  return open_named(ed, name, system_file_services());
}

bool save_named(Editor& ed, const std::string& name, bool renaming, const FileServices& disk) {
  // A folder of many entries is read once for the whole Save As, not once for each name to
  // find: the frames looked for before replacing, the leftovers, the files written. The file
  // dialog has most often just read it: while it is unchanged, its names are taken from there.
  const KeptFolderNames kept(ed.search.kept);
  const DocumentNames names = document_names(name);
  if (!names.ok()) {
    message_box(ed, "Could not save", names.refusal);
    return false;
  }
  if (renaming && !may_replace(ed, names, disk)) return false;
  if (!may_leave_frames_out(ed)) return false;
  const std::string previous = ed.document_name;
  ed.document_name = name;
  if (name != previous) rename_recovery_copy(ed);
  const FileResult result = save_document(ed, disk);
  forget_listing(ed.search);  // written or partly written: the dialog reads the folder again
  if (result.ok) {
    drop_recovery_copy(ed);
    mark_saved(ed.history);
    hold_document(ed);
    return true;
  }
  // Not saved under the new name: the document keeps the name it really has, so that Save
  // never writes it over the file that failed.
  ed.document_name = previous;
  if (name != previous) rename_recovery_copy(ed);
  message_box(ed, "Could not save", result.message);
  return false;
}

bool open_named(Editor& ed, const std::string& name, const FileServices& disk) {
  const std::string previous = ed.document_name;
  ed.document_name = name;
  const LoadResult result = load_with_kept_names(ed, disk);
  if (!result.ok) {
    ed.document_name = previous;
    message_box(ed, "Could not open", result.message);
    return false;
  }
  mark_saved(ed.history);
  hold_opened_document(ed);
  if (!result.notice.empty()) message_box(ed, "Opened as it stands:", result.notice);
  if (!result.unread_frames.empty())
    message_box(ed, "Images missing or damaged:", frame_list(result.unread_frames));
  return true;
}
