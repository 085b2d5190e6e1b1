// Start-up in its fixed order and the program-wide error handler, which ends the program on a
// fatal error; the normal end is shut_down (shell/shut_down.h).
#pragma once

#include <string>

#include "core/editor.h"
#include "shell/credits.h"
#include "shell/shut_down.h"

// Runs start-up and then the main loop; leaves only by throwing ProgramExit or ScriptEnded.
void start_up(Editor& ed);
// Everything before the main loop (tests drive the loop themselves).
void start_up_until_main_loop(Editor& ed);
// Reports a failing step. Missing files and paths (53, 76) are skipped once the palette is read;
// anything else ends the program with its message (throws ProgramExit).
void handle_error(Editor& ed, int code);

// The palette file's name and the error codes of a failing start-up.
constexpr const char* kPaletteFile = "default.pal";
// The title of the message box that tells why the editor ended (a start from the desktop).
constexpr const char* kFatalBoxTitle = "Dabwick cannot go on";

// Reads "default.pal" into the palette; returns 0 or an error code.
int read_palette_file(Palette& palette, const std::string& path);
// Draws the fixed frame of the editor screen on the UI page.
void draw_editor_frame(Editor& ed);
