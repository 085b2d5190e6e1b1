// The enemy file and the frame image files, saved and loaded.
#pragma once

#include <string>

#include "core/editor.h"
#include "files/file_services.h"

struct FileResult {
  bool ok = true;
  std::string message;  // why it failed
};

FileResult save_document(Editor& ed);
FileResult load_document(Editor& ed);
// The same on other file services (tests put failing or in-memory disks in).
FileResult save_document(Editor& ed, const FileServices& disk);
FileResult load_document(Editor& ed, const FileServices& disk);

// The names derived from document_name: the base is the name up to its first "."; the enemy
// file is base + ".kve" on saving, and on loading the name itself when it has a ".".
std::string document_base(const std::string& document_name);
std::string enemy_file_to_save(const std::string& document_name);
std::string enemy_file_to_load(const std::string& document_name);
// base\a<f>.spr, in the frame folder named base.
std::string frame_image_path(const std::string& base, int frame);
