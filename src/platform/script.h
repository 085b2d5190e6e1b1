// Scripts of input for headless and automated runs, and the recorder that writes them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/graphics.h"

// One frame's changes. A script line is one frame; "a; b" puts several changes in one frame;
// "wait N" lets N frames pass unchanged; "shot FILE" writes layer 0 without using a frame.
struct ScriptStep {
  // kText also carries "char CODE" (one character); kClose is the window's close button.
  enum Kind { kMouse, kDown, kUp, kKeyDown, kKeyUp, kText, kWait, kShot, kClose, kWheel } kind;
  int a = 0, b = 0;  // mouse x y; button 0 left 1 right 2 middle; key code; wait count; notches
  std::string text;  // typed text, or the shot's file name
};
// The most wheel notches one frame turns, either way ("wheel N"; live input is held to it).
constexpr int kMostWheelNotches = 100;

struct ScriptFrame {
  std::vector<ScriptStep> steps;
  int frames = 1;  // frames this line takes (wait N gives N, a lone shot 0)
  int line = 0;    // line number in the script, for messages
};

// Parses a script; on a bad line returns false with a message naming it ("line 12: ...").
bool parse_script(const std::string& text, std::vector<ScriptFrame>& frames, std::string& message);
// The same, naming the line after its file ("script.txt:12: unknown command 'clik'").
bool parse_script(const std::string& text, const std::string& source_name,
                  std::vector<ScriptFrame>& frames, std::string& message);

// --- replaying ---------------------------------------------------------------------------
struct ScriptPlayer {
  std::vector<ScriptFrame> frames;
  size_t next = 0;  // the line the next frame end starts at
  int waited = 0;   // frames of that line's wait already passed
  // Releases held back to the next frame end: keys by code, then the buttons left, right, middle.
  std::array<bool, 128 + 3> release_pending{};
};
// One frame end: writes the shots that come due (of `screen`), then applies the next line's
// changes to `input`. Typed characters are queued only while the key handler is removed. As
// with a quick press of live input, a key or button that goes up on the line that pressed it
// stays down for this frame and goes up at the next frame end, so the one line
// "keydown 29; keydown 47; keyup 47; keyup 29" is a Ctrl+V.
// Returns false, changing nothing, once the script is used up.
bool play_script_frame(ScriptPlayer& player, const Layer& screen, const DisplayPalette& palette,
                       bool key_handler_installed, FrameInput& input);

// --- recording ---------------------------------------------------------------------------
// Turns the input of successive frame ends into script lines that replay to the same input.
// Each frame is given as a FrameInput whose `typed` holds only the characters delivered at
// that frame end and whose `close_requested` says whether the close button was pressed then.
struct ScriptRecorder {
  FrameInput last;     // the state a replay has reached after the lines written so far
  long unchanged = 0;  // frames since the last line, not yet written as a wait
};
// The script text this frame adds (empty while nothing changes).
std::string record_frame(ScriptRecorder& recorder, const FrameInput& frame);
// The text that ends the recording (the wait for the last unchanged frames).
std::string finish_recording(ScriptRecorder& recorder);
// A whole sequence of frames as a script.
std::string record_script(const std::vector<FrameInput>& frames);
