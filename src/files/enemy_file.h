// The enemy file and the frame image files, saved and loaded.
#pragma once

#include <string>

#include "editor/editor.h"

struct FileResult {
  bool ok = true;
  std::string message;  // why it failed
};

FileResult save_document(Editor& ed);
FileResult load_document(Editor& ed);
