// Helpers shared by the tests: an editor started the real way on a copy of the shipped data, a
// backend fed from a list of input states, a scratch directory per test, and the one way the
// tests run the real editor on a script of input.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/editor.h"

// A backend that applies one input change per frame end; when the changes run out it throws
// ScriptEnded, as a used-up script does.
class QueueBackend : public DisplayBackend {
 public:
  using Change = std::function<void(FrameInput&)>;
  std::vector<Change> changes;
  size_t next = 0;
  long frames_shown = 0;
  void end_frame(const Layer&, const DisplayPalette&, bool handler, FrameInput& input) override {
    ++frames_shown;
    if (next >= changes.size()) throw ScriptEnded{};
    changes[next++](input);
    if (handler) input.typed.clear();
  }
  // Convenience builders.
  void mouse(int x, int y) {
    changes.push_back([=](FrameInput& i) {
      i.mouse_x = x;
      i.mouse_y = y;
    });
  }
  void left(bool down) {
    changes.push_back([=](FrameInput& i) { i.left = down; });
  }
  void right(bool down) {
    changes.push_back([=](FrameInput& i) { i.right = down; });
  }
  void key(int code, bool down) {
    changes.push_back([=](FrameInput& i) { i.keys[code] = down; });
  }
  void type(const std::string& s) {
    changes.push_back([=](FrameInput& i) {
      for (unsigned char c : s) i.typed.push_back(c);
    });
  }
  void wait(int n) {
    for (int k = 0; k < n; ++k) changes.push_back([](FrameInput&) {});
  }
};

// A fresh scratch directory holding a copy of data/ (default.pal, dabwik.prf, names.txt); the
// process's current directory is changed to it for the life of the object.
class ScratchDir {
 public:
  explicit ScratchDir(bool with_data = true);
  ~ScratchDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_, old_cwd_;
};

// An editor brought through start-up (up to the main loop) in the current directory, with no
// backend attached (so frame ends do nothing) unless one is given.
std::unique_ptr<Editor> started_editor(DisplayBackend* backend = nullptr);

// --- Scripted runs of the real editor ------------------------------------------------------
// The whole program, headless, on the text of an input script, in the current directory, as
// `dabwick --headless --script FILE [--screenshot PNG]` runs it. Returns the exit status (0 for
// a used-up script or Quit, 1 for a fatal error, 2 for a bad script line); `inspect`, when
// given, receives the editor as the run left it.
int run_headless(const std::string& script, Editor* inspect = nullptr,
                 const std::string& screenshot_path = "");
// The same with the script read from a file.
int run_headless_file(const std::string& script_path, Editor* inspect = nullptr);
// A key pressed and released at once: it cuts the title short.
inline const std::string kKeyPastTitle = "keydown 57\nkeyup 57\n";

// Passes of the main loop of a started editor until its backend's input is used up. Any other
// end (Quit, a fatal error) is thrown on.
void run_until_used_up(Editor& ed);
// Runs `script` in the main loop of `ed` until it is used up or the program ends, and counts the
// switches to and from full screen it asks of its backend.
int fullscreen_switches_in(Editor& ed, const std::string& script);

// A started editor's main loop driven by the text of a script until the script is used up or
// the program ends.
enum class RunEnd { script_used_up, program_ended };
RunEnd play(Editor& ed, const std::string& script);

// True when `text` stands at (x, y) of `layer` in `colour`: every set pixel of each glyph has
// that colour and no clear pixel has it.
bool shows_text(const Editor& ed, int layer, const std::string& text, int x, int y, int colour);

// A w x h block whose pixel (c, r) is value(c, r).
SpriteBuffer make_block(int w, int h, const std::function<int(int, int)>& value);

// Runs the built program with `args` (after `environment`, e.g. "VAR=value"), its standard
// output and error together.
struct BinaryRun {
  int status;
  std::string output;
};
BinaryRun run_binary(const std::string& args, const std::string& environment = "");

// The bytes of a file (none when it cannot be read), and every name in a folder, hidden ones
// too, so that a leftover temporary file shows.
std::vector<uint8_t> file_bytes(const std::filesystem::path& path);
std::set<std::string> names_in(const std::filesystem::path& folder);

// Pixel of a frame cell at frame coordinates.
int frame_pixel(const Editor& ed, int frame, int x, int y);
void set_frame_px(Editor& ed, int frame, int x, int y, int colour);
