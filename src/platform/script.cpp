// The script format: parsing, replaying one frame at a time, and recording live input as text.
#include "platform/script.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

#include "platform/png_writer.h"

namespace {

// Longest wait one line holds; the recorder splits longer runs.
constexpr long kMaxWait = 1000000000;

// A carriage return or line feed is not blank here: parse_lines cuts lines at the feed and drops
// the return before it.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same characters, so it lives only as long as the text behind `s`;
// a string of blanks alone gives an empty view.
std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// A command's blank-separated words: the first few, and how many there are in all. No command
// takes more than two arguments, so a line is parsed without allocating for its words.
struct Words {
  static constexpr size_t kKept = 3;
  std::array<std::string_view, kKept> kept;
  size_t count = 0;
  std::string_view operator[](size_t i) const { return kept[i]; }
};

// `count` goes on past the words kept, so that expect_arguments can refuse a line with too many:
// "mouse 1 2 3" keeps "mouse", "1" and "2" but counts 4.
Words words_of(std::string_view s) {
  Words words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_blank(s[i])) ++i;
    const size_t start = i;
    while (i < s.size() && !is_blank(s[i])) ++i;
    // Blanks at the end lead to no word; without this test they would count as an empty one.
    if (i == start) continue;
    if (words.count < Words::kKept) words.kept[words.count] = s.substr(start, i - start);
    ++words.count;
  }
  return words;
}

// The parsing steps say what is wrong in `error` and return false; the first one wins.
bool number_in(std::string_view word, int low, int high, const char* what, int& value,
               std::string& error) {
  // from_chars reports a number too big for an int as a failure, and the test of `end` refuses
  // leftovers such as the "x" of "12x". `value` may already be overwritten when the range test
  // fails, so callers must not use it after a false.
  const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (failure == std::errc() && end == word.data() + word.size() && value >= low && value <= high)
    return true;
  error = std::string(what) + " must be " + std::to_string(low) + ".." + std::to_string(high) +
          ", not '" + std::string(word) + "'";
  return false;
}

// `count` leaves out the command's own name, which is the first word; hence the + 1.
bool expect_arguments(const Words& w, size_t count, const char* usage, std::string& error) {
  if (w.count == count + 1) return true;
  error = "expected '" + std::string(usage) + "'";
  return false;
}

bool button_of(std::string_view word, int& button, std::string& error) {
  if (word == "left" || word == "right" || word == "middle") {
    // These numbers must agree with button_state and with the order of the button slots after the
    // keys.
    button = word == "left" ? 0 : word == "right" ? 1 : 2;
    return true;
  }
  error = "button must be left, right or middle, not '" + std::string(word) + "'";
  return false;
}

// One command other than text (which takes the rest of its line).
bool parse_command(std::string_view command, ScriptStep& step, std::string& error) {
  // parse_line passes no empty command, so there is a first word. Below, expect_arguments runs
  // first in each && chain: a missing argument is reported as wrong usage, not as a bad number.
  const Words w = words_of(command);
  const std::string_view name = w[0];
  // The "wait" branch relies on the kind set here, as it fills in only the count.
  step = {ScriptStep::kWait, 0, 0, {}};
  if (name == "mouse") {
    step.kind = ScriptStep::kMouse;
    return expect_arguments(w, 2, "mouse X Y", error) &&
           number_in(w[1], 0, kScreenWidth - 1, "mouse X", step.a, error) &&
           number_in(w[2], 0, kScreenHeight - 1, "mouse Y", step.b, error);
  }
  if (name == "down" || name == "up") {
    step.kind = name == "down" ? ScriptStep::kDown : ScriptStep::kUp;
    return expect_arguments(
               w, 1, name == "down" ? "down left|right|middle" : "up left|right|middle", error) &&
           button_of(w[1], step.a, error);
  }
  if (name == "keydown" || name == "keyup") {
    step.kind = name == "keydown" ? ScriptStep::kKeyDown : ScriptStep::kKeyUp;
    return expect_arguments(w, 1, name == "keydown" ? "keydown CODE" : "keyup CODE", error) &&
           number_in(w[1], 1, 127, "scan code", step.a, error);
  }
  if (name == "char") {
    int code = 0;
    if (!expect_arguments(w, 1, "char CODE", error) ||
        !number_in(w[1], 1, 255, "character code", code, error))
      return false;
    // A code above 127 may turn negative as a char; apply_step reads it back as unsigned, so "char
    // 200" types 200.
    step = {ScriptStep::kText, 0, 0, std::string(1, static_cast<char>(code))};
    return true;
  }
  if (name == "wait")
    return expect_arguments(w, 1, "wait N", error) &&
           number_in(w[1], 0, kMaxWait, "wait count", step.a, error);
  if (name == "shot") {
    if (!expect_arguments(w, 1, "shot FILE.png", error)) return false;
    // The file name is one word, and parse_line has already split at ";" and "#", so it can hold
    // none of these nor a blank.
    step = {ScriptStep::kShot, 0, 0, std::string(w[1])};
    return true;
  }
  if (name == "close") {
    step.kind = ScriptStep::kClose;
    return expect_arguments(w, 0, "close", error);
  }
  if (name == "wheel") {
    step.kind = ScriptStep::kWheel;
    return expect_arguments(w, 1, "wheel N", error) &&
           number_in(w[1], -kMostWheelNotches, kMostWheelNotches, "wheel notches", step.a, error);
  }
  error = "unknown command '" + std::string(name) + "'";
  return false;
}

// A line's commands: split at ";", up to a "#" comment; "text" takes the rest of the line as
// it is, so typed text may hold ";" and "#".
bool parse_line(std::string_view line, std::vector<ScriptStep>& steps, std::string& error) {
  while (!line.empty()) {
    std::string_view rest = line;
    while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    if (rest.empty() || rest.front() == '#') break;
    // Just one space after "text" is dropped: "text  a;b" types " a;b", and blanks at the end of
    // the line stay too. A bare "text" types nothing yet still makes a step, so its line uses a
    // frame. A word such as "textile" goes on to parse_command.
    if (rest.substr(0, 4) == "text" && (rest.size() == 4 || rest[4] == ' ')) {
      steps.push_back(
          {ScriptStep::kText, 0, 0, std::string(rest.size() > 4 ? rest.substr(5) : "")});
      break;
    }
    // With neither mark found, `end` is npos and substr takes all that is left. In "down left; up
    // left # go" the first pass stops at ";" and goes on after it, the second stops at "#" and
    // ends the line.
    const size_t end = rest.find_first_of(";#");
    const std::string_view command = trim(rest.substr(0, end));
    // Empty commands are allowed, so a stray ";" at the end of a line or a doubled one does no
    // harm.
    if (!command.empty()) {
      ScriptStep step;
      if (!parse_command(command, step, error)) return false;
      steps.push_back(std::move(step));
    }
    if (end == std::string_view::npos || rest[end] == '#') break;
    line = rest.substr(end + 1);
  }
  return true;
}

// How many frames a line of these steps takes; a wait stands alone.
bool frames_of(const std::vector<ScriptStep>& steps, int& frames, std::string& error) {
  // Shots alone leave this false and the line takes 0 frames; "shot a.png; down left" takes 1,
  // however many changes follow.
  bool changes = false;
  frames = 0;
  for (const ScriptStep& s : steps) {
    if (s.kind == ScriptStep::kWait) {
      if (steps.size() > 1) {
        error = "'wait' must stand alone on its line";
        return false;
      }
      frames = s.a;
    } else if (s.kind != ScriptStep::kShot) {
      changes = true;
    }
  }
  if (changes) frames = 1;
  return true;
}

// The result is all or nothing: a bad line empties `frames` again. `bad_line` and `error` have a
// meaning only after a false.
bool parse_lines(const std::string& text, Script& frames, int& bad_line, std::string& error) {
  frames.clear();
  int line_number = 0;
  size_t start = 0;
  std::vector<ScriptStep> steps;  // one line's, its room used again by the next
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // saved with CR LF
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    ++line_number;
    start = end + 1;
    steps.clear();
    int line_frames = 0;
    if (!parse_line(line, steps, error) || !frames_of(steps, line_frames, error)) {
      bad_line = line_number;
      frames.clear();
      return false;
    }
    // A line without steps is not stored. Replaying relies on this: it reads the first step of
    // each stored line without checking that there is one.
    if (steps.empty()) continue;
    // The line goes in before its steps, because add_line notes the current number of steps as the
    // place where they begin.
    frames.add_line(line_number);
    for (const ScriptStep& s : steps) frames.add_step(s);
  }
  return true;
}

// The switches a line changes, in the order of the script player's pending releases.
constexpr size_t kButtonSlot = 128;

bool& button_state(FrameInput& input, int button) {
  return button == 0 ? input.left : button == 1 ? input.right : input.middle;
}

// Slots 0..127 are keys by code, then 128 is left, 129 right and 130 middle. The reference lets
// callers read and set any switch the same way.
bool& switch_state(FrameInput& input, size_t slot) {
  return slot < kButtonSlot ? input.keys[slot]
                            : button_state(input, static_cast<int>(slot - kButtonSlot));
}

// The presses of one line so far: a switch released on the line that pressed it stays down
// until the next frame end, as a quick press of live input does.
struct LineSwitches {
  // This refers to the player's own array, so a release held back here outlasts the line, while
  // `pressed` starts empty for each frame end.
  std::array<bool, 128 + 3>& release_pending;
  std::array<bool, 128 + 3> pressed{};

  // For "keydown 29; keyup 29" the first step sets the key and marks it pressed; the second leaves
  // it down and only notes the release, which play_script_frame carries out on its next call. A
  // switch held since an earlier line goes up at once.
  void change(FrameInput& input, size_t slot, bool down) {
    bool& state = switch_state(input, slot);
    if (down) {
      state = pressed[slot] = true;
      // A new press cancels a release held back earlier on the line, so "down left; up left; down
      // left" leaves the button held.
      release_pending[slot] = false;
    } else if (pressed[slot]) {
      release_pending[slot] = true;
    } else {
      state = false;
    }
  }
};

void apply_step(const Script& script, const Script::Step& s, const Layer& screen,
                const DisplayPalette& palette, bool key_handler_installed, LineSwitches& switches,
                FrameInput& input) {
  switch (s.kind) {
    case ScriptStep::kMouse:
      input.mouse_x = s.a;
      input.mouse_y = s.b;
      break;
    case ScriptStep::kDown:
    case ScriptStep::kUp:
      switches.change(input, kButtonSlot + static_cast<size_t>(s.a), s.kind == ScriptStep::kDown);
      break;
    case ScriptStep::kKeyDown:
    case ScriptStep::kKeyUp:
      // The test keeps key codes out of the button slots: 128 would otherwise move the left
      // button.
      if (s.a >= 0 && s.a < 128)
        switches.change(input, static_cast<size_t>(s.a), s.kind == ScriptStep::kKeyDown);
      break;
    case ScriptStep::kText:
      // While the key handler is in, keys never reach the character input: the text is lost.
      if (!key_handler_installed)
        for (unsigned char c : script.text(s)) input.typed.push_back(c);
      break;
    case ScriptStep::kShot:
      // A failed shot is only reported; the replay goes on. The picture is the `screen` passed in,
      // so changes on the same line do not show in it.
      if (!write_screenshot(script.text(s), screen, palette))
        std::fprintf(stderr, "dabwick: could not write the screenshot '%s'\n",
                     script.text(s).c_str());
      break;
    case ScriptStep::kClose: input.close_requested = true; break;
    // Notches add up, so "wheel 2; wheel -1" turns by 1 on top of what `input` already holds.
    case ScriptStep::kWheel: input.wheel += s.a; break;
    // Only "wait 0" comes here in a replay; play_script_frame counts longer waits itself.
    case ScriptStep::kWait: break;
  }
}

// Every step of line i applied.
void apply_line(const Script& script, size_t i, const Layer& screen, const DisplayPalette& palette,
                bool key_handler_installed, LineSwitches& switches, FrameInput& input) {
  for (size_t k = script.first_step(i); k < script.end_step(i); ++k)
    apply_step(script, script.step(k), screen, palette, key_handler_installed, switches, input);
}

bool printable(int c) { return c >= 32 && c <= 126; }

void add_change(std::string& line, const std::string& change) {
  if (!line.empty()) line += "; ";
  line += change;
}

// Typed characters in order: "char N" for each, except that a closing run of printable ones
// becomes one "text" (which must end the line, as it takes the rest of it).
void add_typed(std::string& line, const std::deque<int>& typed) {
  // Walking back from the end finds where the closing printable run starts. Typed 72, 13, 72, 105
  // gives a start of 2 and the line "char 72; char 13; text Hi".
  size_t text_start = typed.size();
  while (text_start > 0 && printable(typed[text_start - 1])) --text_start;
  // Codes outside 1..255 are left out, since parse_command would refuse the whole script for them.
  for (size_t i = 0; i < text_start; ++i)
    if (typed[i] >= 1 && typed[i] <= 255) add_change(line, "char " + std::to_string(typed[i]));
  if (text_start == typed.size()) return;
  std::string text;
  for (size_t i = text_start; i < typed.size(); ++i) text += static_cast<char>(typed[i]);
  add_change(line, "text " + text);
}

// Zero frames give no text. 1000000005 frames give "wait 1000000000" and then "wait 5", each
// within what number_in accepts.
std::string wait_lines(long frames) {
  std::string out;
  for (; frames > 0; frames -= kMaxWait)
    out += "wait " + std::to_string(frames < kMaxWait ? frames : kMaxWait) + "\n";
  return out;
}

}  // namespace

bool parse_script(const std::string& text, const std::string& source_name, Script& frames,
                  std::string& message) {
  int bad_line = 0;
  std::string error;
  // On success `message` is left as it was.
  if (parse_lines(text, frames, bad_line, error)) return true;
  message = source_name + ":" + std::to_string(bad_line) + ": " + error;
  return false;
}

bool parse_script(const std::string& text, Script& frames, std::string& message) {
  int bad_line = 0;
  std::string error;
  if (parse_lines(text, frames, bad_line, error)) return true;
  message = "line " + std::to_string(bad_line) + ": " + error;
  return false;
}

bool play_script_frame(ScriptPlayer& player, const Layer& screen, const DisplayPalette& palette,
                       bool key_handler_installed, FrameInput& input) {
  const Script& script = player.frames;
  // This comes before the held-back releases, so a call after the end leaves `input` alone.
  if (player.next >= script.size()) return false;
  // Last line's releases go first, whatever the next line is, even a wait. Done after it, they
  // would undo a new press of the same switch. The exchange clears each flag as it reads it, so a
  // release happens once.
  for (size_t slot = 0; slot < player.release_pending.size(); ++slot)
    if (std::exchange(player.release_pending[slot], false)) switch_state(input, slot) = false;
  LineSwitches switches{player.release_pending};
  while (player.next < script.size()) {
    const size_t i = player.next;
    const int frames = script.frames_of(i);
    if (frames == 0) {  // shots (or "wait 0"): done at this frame end, no frame used
      apply_line(script, i, screen, palette, key_handler_installed, switches, input);
      ++player.next;
      continue;
    }
    // Looking at the first step is enough, as a wait stands alone. "wait 3" returns true on three
    // calls with `waited` at 1, 2 and 3; the third resets it and moves to the next line, which is
    // applied on the fourth.
    if (script.step(script.first_step(i)).kind == ScriptStep::kWait) {
      if (++player.waited >= frames) {
        player.waited = 0;
        ++player.next;
      }
      return true;
    }
    apply_line(script, i, screen, palette, key_handler_installed, switches, input);
    ++player.next;
    return true;
  }
  // Only lines that use no frame were left: their shots are written and the end is reported in
  // this same call.
  return false;
}

std::string record_frame(ScriptRecorder& recorder, const FrameInput& frame) {
  FrameInput& last = recorder.last;
  std::string line;
  // Both coordinates are written even when one changed, because "mouse" takes the pair.
  if (frame.mouse_x != last.mouse_x || frame.mouse_y != last.mouse_y)
    add_change(line,
               "mouse " + std::to_string(frame.mouse_x) + " " + std::to_string(frame.mouse_y));
  if (frame.left != last.left) add_change(line, frame.left ? "down left" : "up left");
  if (frame.right != last.right) add_change(line, frame.right ? "down right" : "up right");
  if (frame.middle != last.middle) add_change(line, frame.middle ? "down middle" : "up middle");
  // Key 0 is passed over, as "keydown" and "keyup" accept only 1..127.
  for (int k = 1; k < 128; ++k)
    if (frame.keys[k] != last.keys[k])
      add_change(line, (frame.keys[k] ? "keydown " : "keyup ") + std::to_string(k));
  // Close, wheel and typed characters are events of one frame, not states that last, so they are
  // neither compared with `last` nor copied to it below.
  if (frame.close_requested) add_change(line, "close");
  if (frame.wheel != 0) add_change(line, "wheel " + std::to_string(frame.wheel));
  add_typed(line, frame.typed);  // last: a "text" takes the rest of its line
  if (line.empty()) {
    // The frame is only counted; its wait is written once a change or finish_recording comes.
    ++recorder.unchanged;
    return {};
  }
  last.mouse_x = frame.mouse_x;
  last.mouse_y = frame.mouse_y;
  last.left = frame.left;
  last.right = frame.right;
  last.middle = frame.middle;
  last.keys = frame.keys;
  // The waits come first, for they passed before this change: five still frames and then a left
  // press give "wait 5" and "down left" on two lines.
  const std::string out = wait_lines(recorder.unchanged) + line + "\n";
  recorder.unchanged = 0;
  return out;
}

std::string finish_recording(ScriptRecorder& recorder) {
  const std::string out = wait_lines(recorder.unchanged);
  // With the count back at zero, a second call adds nothing.
  recorder.unchanged = 0;
  return out;
}

std::string record_script(const std::vector<FrameInput>& frames) {
  ScriptRecorder recorder;
  std::string out;
  for (const FrameInput& f : frames) out += record_frame(recorder, f);
  return out + finish_recording(recorder);
}

// The three lists go together, since lines index steps, and text and shot steps index texts.
void Script::clear() {
  lines_.clear();
  steps_.clear();
  texts_.clear();
}

void Script::add_line(int line_number) {
  // Only the start is stored; end_step finds the end from the next line's start, or from the
  // number of steps for the last line. Steps must therefore be added to the newest line only.
  lines_.push_back({static_cast<uint32_t>(steps_.size()), line_number});
}

void Script::add_step(const ScriptStep& step) {
  // `b` is cut to 16 bits, enough for the mouse Y it carries; `a` keeps 32 for wait counts up to
  // kMaxWait.
  Step packed{step.kind, static_cast<int16_t>(step.b), step.a};
  if (step.kind == ScriptStep::kText || step.kind == ScriptStep::kShot) {
    // The index is taken before the push, so it names the text about to be added.
    packed.a = static_cast<int32_t>(texts_.size());
    texts_.push_back(step.text);
  }
  steps_.push_back(packed);
}

// Works the count out from the packed steps by the same rule as the parser's frames_of, so no
// count is stored per line. The line must have at least one step.
int Script::frames_of(size_t i) const {
  const Step& first = steps_[first_step(i)];
  if (first.kind == ScriptStep::kWait) return first.a;
  for (size_t k = first_step(i); k < end_step(i); ++k)
    if (steps_[k].kind != ScriptStep::kShot) return 1;
  return 0;
}

ScriptFrame Script::operator[](size_t i) const {
  ScriptFrame frame;
  frame.line = lines_[i].number;
  frame.frames = frames_of(i);
  for (size_t k = first_step(i); k < end_step(i); ++k) {
    const Step& s = steps_[k];
    const bool has_text = s.kind == ScriptStep::kText || s.kind == ScriptStep::kShot;
    // For a text or a shot the packed `a` is an index into `texts_`; it is given back as 0, with
    // the string itself copied in.
    frame.steps.push_back({s.kind, has_text ? 0 : s.a, s.b, has_text ? text(s) : std::string()});
  }
  return frame;
}
