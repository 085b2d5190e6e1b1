// The two display backends: an SDL2 window and the headless script player.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/script.h"

// Replays a script frame by frame; throws ScriptEnded at the first frame end after the last
// line. Live input is never read.
std::unique_ptr<DisplayBackend> make_script_backend(Script frames);
// A resizable window titled "Dabwick 1.0", 3x by default, paced at 70 frames per second. With a
// script, input comes from it instead of the user. With `record_path`, live input is written as
// a script. Returns null with a message when no window can be opened.
std::unique_ptr<DisplayBackend> make_window_backend(Script* script, const std::string& record_path,
                                                    std::string& message);
// The PC set-1 make code (1..127) of a key given by its USB usage number, which is the number
// of SDL's scancodes; 0 for a key that has none.
int pc_scan_code(int usb_usage);
