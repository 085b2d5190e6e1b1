// Scripts of input for headless and automated runs, and the recorder that writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

// One frame's changes. A script line is one frame; "a; b" puts several changes in one frame;
// "wait N" lets N frames pass unchanged; "shot FILE" writes layer 0 without using a frame.
struct ScriptStep {
  // kText also carries "char CODE" (one character); kClose is the window's close button.
  enum Kind : uint8_t {
    kMouse,
    kDown,
    kUp,
    kKeyDown,
    kKeyUp,
    kText,
    kWait,
    kShot,
    kClose,
    kWheel
  } kind;
  int a = 0, b = 0;  // mouse x y; button 0 left 1 right 2 middle; key code; wait count; notches
  std::string text;  // typed text, or the shot's file name
};
// The most wheel notches one frame turns, either way ("wheel N"; live input is held to it).
constexpr int kMostWheelNotches = 100;

// One line as it reads: its steps, the frames it takes (wait N gives N, a lone shot 0) and its
// number in the script, for messages.
struct ScriptFrame {
  std::vector<ScriptStep> steps;
  int frames = 1;
  int line = 0;
};

// The parsed lines of a script, held in 16 bytes a line of one change (a million-line script
// is replayed from a few tens of megabytes): each step packed in 8 bytes, texts apart, and
// the lines and steps in blocks that never move, so the list never holds two copies of itself.
class Script {
 public:
  struct Step {  // a ScriptStep: `a` indexes `texts_` for a text or a shot
    ScriptStep::Kind kind;
    int16_t b;
    int32_t a;
  };
  size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.size() == 0; }
  void clear();
  // Line i as a ScriptFrame (for inspection; replaying reads the packed steps).
  ScriptFrame operator[](size_t i) const;

  // Building, a line at a time: its steps added after it.
  void add_line(int line_number);
  void add_step(const ScriptStep& step);
  // Replaying: the steps of line i, the frames it takes, and a step's text.
  size_t first_step(size_t i) const { return lines_[i].first_step; }
  size_t end_step(size_t i) const { return i + 1 < size() ? first_step(i + 1) : steps_.size(); }
  const Step& step(size_t k) const { return steps_[k]; }
  int frames_of(size_t i) const;
  const std::string& text(const Step& s) const { return texts_[static_cast<size_t>(s.a)]; }
  // Each shot's file name replaced by what `rename` makes of it.
  template <typename F>
  void rename_shots(F rename) {
    for (size_t k = 0; k < steps_.size(); ++k)
      if (steps_[k].kind == ScriptStep::kShot) {
        std::string& name = texts_[static_cast<size_t>(steps_[k].a)];
        name = rename(name);
      }
  }

 private:
  // A list in blocks of 4096: growing never copies what it holds.
  template <typename T>
  class Blocks {
   public:
    static constexpr size_t kBlock = 4096;
    size_t size() const { return size_; }
    void clear() {
      blocks_.clear();
      size_ = 0;
    }
    void push_back(const T& v) {
      if (size_ % kBlock == 0) blocks_.emplace_back().reserve(kBlock);
      blocks_.back().push_back(v);
      ++size_;
    }
    const T& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    T& operator[](size_t i) { return blocks_[i / kBlock][i % kBlock]; }

   private:
    std::vector<std::vector<T>> blocks_;
    size_t size_ = 0;
  };
  struct Line {
    uint32_t first_step;
    int32_t number;
  };
  Blocks<Line> lines_;
  Blocks<Step> steps_;
  std::vector<std::string> texts_;
};

// Parses a script; on a bad line returns false with a message naming it ("line 12: ...").
bool parse_script(const std::string& text, Script& frames, std::string& message);
// The same, naming the line after its file ("script.txt:12: unknown command 'clik'").
bool parse_script(const std::string& text, const std::string& source_name, Script& frames,
                  std::string& message);

// --- replaying ---------------------------------------------------------------------------
struct ScriptPlayer {
  Script frames;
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
