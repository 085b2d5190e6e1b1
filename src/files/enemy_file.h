// The enemy file and the frame image files, saved and loaded.
#pragma once

#include <string>
#include <vector>

#include "core/editor.h"
#include "files/document_name.h"
#include "files/enemy_file_format.h"
#include "files/file_services.h"
#include "files/frame_image.h"

struct FileResult {
  bool ok = true;
  std::string message;  // why it failed, short enough for a line of a notice
};

// Saves the document under document_name (see document_name.h) and, when that works, names the
// document by its folder and base. The folder part must exist; the frame folder is made.
FileResult save_document(Editor& ed);
FileResult save_document(Editor& ed, const FileServices& disk);

// Saves an enemy given as its data and its frames' images, as Save would save a document
// holding them (apply_document) at `frame_delay`, under the name `name` (as Save As takes it).
FileResult save_enemy(const FileServices& disk, const std::string& name, const EnemyFileData& data,
                      const std::vector<FrameImageRead>& images, int frame_delay);

struct LoadResult : FileResult {
  std::vector<int> unread_frames;  // frames left empty because their image is missing or damaged
  // What the user is told of an enemy read as it stands beside a lock file or a save record of
  // someone else's (save_journal.h, save_end_line); "" for none.
  std::string notice;
};
// Loads the document named document_name into a freshly reset document. A file that does not
// read changes nothing.
LoadResult load_document(Editor& ed);
LoadResult load_document(Editor& ed, const FileServices& disk);

// The frames a save would leave out: the first empty frame when a painted frame comes after it,
// else -1 (the game reads the frames up to the first empty one).
int first_gap_before_painted_frames(Editor& ed);
