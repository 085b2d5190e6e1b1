// What the batch commands take from the editor's surroundings: the palette file and the
// settings with the name list.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/editor.h"
#include "files/enemy_file_format.h"

struct FoundPalette {
  Palette palette;
  std::string path;   // the file read
  std::string error;  // "" when one was read
};
// The palette named by --palette (`option`), else default.pal beside the enemy `enemy` names,
// else default.pal in the current folder.
FoundPalette find_palette(const std::string& option, const std::string& enemy);
// The palette found for `request`'s enemy put in the request, with its file among the files the
// command reads; "" or why none was found.
template <typename Request>
std::string take_palette(const std::string& option, Request& request) {
  FoundPalette found = find_palette(option, request.enemy);
  if (!found.error.empty()) return found.error;
  request.palette = found.palette;
  request.other_inputs = {found.path};
  return "";
}

struct EditorSettings {
  std::array<std::string, kNamedValueCount> value_names{};  // "" where the list has none
  int speed = 5;                                            // the animation speed
  std::vector<std::string> files;  // the settings file and the name list, as they were named
  std::string error;               // "" or why they could not be read (too long, no memory)
};
// The settings file and name list of the current folder, as start-up reads them; what is
// missing stays as a fresh editor has it. Both files are among what a command reads, so that no
// output may replace them.
EditorSettings read_editor_settings();

// Prints "dabwick: WHY" on the error stream and gives `status`: how a command ends early.
int report_failure(const std::string& why, int status);
