// view.ini: the view aids' choices kept between runs, in the folder of the editor's own settings
// ($XDG_CONFIG_HOME/dabwick or ~/.config/dabwick, or the folder of --config). Runs from a script
// or recording one keep none unless given --config, so they replay as they were made. The
// settings file beside the enemies is not this file and is never touched by it.
//
//   onion=0      0 off, 1 the previous frame, 2 the previous and the next
//   empty=0      1 shows the empty pixels as checks
//   grid=0       1 shows the grid from zoom 4 up
//   reference:ENEMY=PATH   the reference picture shown for the enemy the editor calls ENEMY
//                          (its name as the title shows it), a PNG as the host names it
#pragma once

#include <string>

#include "core/editor.h"

constexpr const char* kViewSettingsFile = "view.ini";

// Reads view_aids.settings_path (nothing when it is "" or the file is not there) and redraws the
// view with the aids it turns on. The message names a line that was not understood and was
// skipped; "" when every line was.
std::string read_view_settings(Editor& ed);
// The text of view.ini for the aids as they stand.
std::string view_settings_text(const ViewAids& aids);
// Writes view.ini when the run keeps one.
void keep_view_settings(const Editor& ed);
