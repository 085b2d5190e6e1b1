// An enemy read from its files the way Open reads it, kept whole for the commands that report
// on it or convert it: the enemy file as read, each frame's image, and what failed.
#pragma once

#include <string>
#include <vector>

#include "core/editor.h"
#include "files/document_name.h"
#include "files/enemy_file_format.h"
#include "files/file_services.h"
#include "files/frame_image.h"
#include "files/save_journal.h"

// The bytes of the buffer loading reads an image into (the editor's big_buffer): an image that
// needs more is damaged.
constexpr size_t kImageBufferBytes = 64004;

struct EnemyOnDisk {
  DocumentNames names;
  std::string enemy_file;                   // the enemy file read, as the editor names it
  std::string failure;                      // why the enemy did not read ("" when it did)
  int failure_line = 0;                     // the enemy file's line of a refused item, else 0
  EnemyFileRead read;                       // the enemy file, when it read
  std::vector<FrameImageRead> images;       // frames 0..F, each read or with its reason
  SaveEnd unfinished_save = SaveEnd::none;  // what became of a save found cut short
  bool ok() const { return failure.empty(); }
  int last_frame() const { return static_cast<int>(read.data.frames.size()) - 1; }  // F
};

// Reads the enemy `name` names (a name as Open takes it) and the images of its frames, each
// checked as loading checks it, once a save of it that was cut short is finished.
EnemyOnDisk read_enemy_on_disk(const FileServices& disk, const std::string& name);

// Puts a read enemy into the editor as Open does: the whole document replaced, images that did
// not read left empty, the document named after it.
void put_enemy(Editor& ed, const EnemyOnDisk& enemy);

// The frames whose image is missing or damaged.
std::vector<int> unread_frames(const EnemyOnDisk& enemy);

// The enemy file as messages name it: the name as given, with ".kve" where Open adds it.
std::string shown_enemy_file(const std::string& name);
// A frame image's name in its folder: "a3.spr".
std::string image_file_name(int frame);
