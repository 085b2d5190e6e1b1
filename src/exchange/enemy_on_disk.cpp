/*
 * Turns a name into an enemy's files, reads the enemy file and then one image a frame, and keeps
 * the outcome in one EnemyOnDisk. A failed enemy file fails the whole read, while a failed image
 * marks just its own frame. A caller therefore needs both ok() and unread_frames to know what it
 * got before it hands the enemy to put_enemy.
 */
#include "exchange/enemy_on_disk.h"

#include "files/document_snapshot.h"
#include "files/read_limits.h"
#include "platform/directory.h"

namespace {

// Clears the earlier outcome first, so a repeated call leaves no failure or image from the one
// before.
void read_files(const FileServices& disk, EnemyOnDisk& enemy) {
  enemy.failure.clear();
  enemy.failure_line = 0;
  enemy.images.clear();
  std::vector<uint8_t> bytes;
  if (const int code = read_file_bounded(disk, enemy.enemy_file, kTextFileLimit, bytes);
      code != 0) {
    enemy.failure = read_failure(code, kTextFileLimit);
    return;
  }
  enemy.read = read_enemy_file(bytes);
  if (!enemy.read.ok) {
    enemy.failure = enemy.read.error;
    enemy.failure_line = enemy.read.error_line;
    return;
  }
  const size_t frames = enemy.read.data.frames.size();
  // Sized up front so that an image's place is its frame number, even when some do not read.
  enemy.images.resize(frames);
  for (size_t f = 0; f < frames; ++f) {
    std::vector<uint8_t> file;
    // As in loading, a missing image leaves its frame empty and the rest still loads.
    const std::string path = frame_image_path(enemy.names, static_cast<int>(f));
    const int code = read_file_bounded(disk, path, kFrameImageFileLimit, file);
    if (code == 0) {
      enemy.images[f] = read_frame_image(file, kImageBufferBytes);
    } else if (code == kFileTooLarge || code == kOutOfMemory) {
      enemy.images[f].error = read_failure(code, kFrameImageFileLimit);
    } else {
      // Any code other than the two above ends here, not just a file that is absent.
      enemy.images[f].error = "missing";
    }
  }
}

}  // namespace

EnemyOnDisk read_enemy_on_disk(const FileServices& disk, const std::string& name) {
  EnemyOnDisk enemy;
  enemy.names = document_names(name);
  if (!enemy.names.ok()) {
    enemy.failure = enemy.names.refusal;
    return enemy;
  }
  enemy.enemy_file = enemy_file_to_open(enemy.names);
  enemy.unfinished_save = read_settled(disk, enemy.names, [&] { read_files(disk, enemy); });
  // Set after the read, so a busy save makes ok() false even when read_files succeeded.
  if (enemy.unfinished_save == SaveEnd::busy)
    enemy.failure = save_end_note(SaveEnd::busy, enemy.names);
  return enemy;
}

// Does not check ok(); the caller must, as a failed read has no whole document to apply.
void put_enemy(Editor& ed, const EnemyOnDisk& enemy) {
  apply_document(ed, enemy.read.data, enemy.images);
  ed.document_name = enemy.names.document_name();
}

// Also empty when the enemy file itself did not read, since no image was then tried.
std::vector<int> unread_frames(const EnemyOnDisk& enemy) {
  std::vector<int> frames;
  for (size_t f = 0; f < enemy.images.size(); ++f)
    if (!enemy.images[f].ok) frames.push_back(static_cast<int>(f));
  return frames;
}

// A refused name comes back as given: "walk" gives "walk.kve", "walk.old" stays.
std::string shown_enemy_file(const std::string& name) {
  const DocumentNames names = document_names(name);
  if (names.ok() && names.last.find('.') == std::string::npos) return name + ".kve";
  return name;
}

std::string image_file_name(int frame) { return "a" + std::to_string(frame) + ".spr"; }
