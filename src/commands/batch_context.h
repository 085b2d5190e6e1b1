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

// The palette, then the settings and name list, taken into `request` (its speed, and the files
// among those it reads), with `settings` as they were read; "" or why a command must end.
template <typename Request>
std::string take_surroundings(const std::string& palette_option, Request& request,
                              EditorSettings& settings) {
  if (std::string why = take_palette(palette_option, request); !why.empty()) return why;
  settings = read_editor_settings();
  if (!settings.error.empty()) return settings.error;
  request.speed = settings.speed;
  request.other_inputs.insert(request.other_inputs.end(), settings.files.begin(),
                              settings.files.end());
  return "";
}

// Prints "dabwick: WHY" on the error stream and gives `status`: how a command ends early.
int report_failure(const std::string& why, int status);
