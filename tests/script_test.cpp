// The script format: every command, ";" grouping, comments, errors naming their line, replay
// frame by frame, and the recorder's text replaying to the input it was made from.
#include "platform/script.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using K = ScriptStep::Kind;

// Parses with the overload that takes no file name. The check is an EXPECT because gtest's ASSERT
// macros return without a value and so cannot stand in a function that returns one; after a
// failure the caller still gets whatever `frames` holds, so tests check its size before indexing.
Script parsed(const std::string& text) {
  Script frames;
  std::string message;
  EXPECT_TRUE(parse_script(text, frames, message)) << message;
  return frames;
}

// Replays a script with the key handler removed, one FrameInput per frame end; the editor
// takes every typed character (and the close request) at once, so each frame holds only the
// characters of its own frame end.
std::vector<FrameInput> replay(const std::string& text, bool handler = false) {
  ScriptPlayer player;
  player.frames = parsed(text);
  const Layer screen{};
  const DisplayPalette palette{};
  // One FrameInput is handed to the player again on each pass, so the pointer, buttons and keys it
  // set earlier carry over. Creating it inside the loop would lose every held state.
  FrameInput input;
  std::vector<FrameInput> seen;
  // A call that returns false ends the loop before the push, so the result holds exactly as many
  // entries as the script has frame ends.
  while (play_script_frame(player, screen, palette, handler, input)) {
    seen.push_back(input);
    // Cleared only after the copy is stored: the player adds to this same input, so without the
    // reset the characters of one frame would show up again in the next.
    input.typed.clear();
    input.close_requested = false;
    input.wheel = 0;  // every frame end starts the wheel afresh
  }
  return seen;
}

std::deque<int> chars(const std::string& s) {
  std::deque<int> d;
  // Going through unsigned char keeps bytes above 127 as 128..255; a plain char may be signed and
  // would give negative codes.
  for (unsigned char c : s) d.push_back(c);
  return d;
}

bool same_input(const FrameInput& a, const FrameInput& b) {
  return a.mouse_x == b.mouse_x && a.mouse_y == b.mouse_y && a.left == b.left &&
         a.right == b.right && a.keys == b.keys && a.typed == b.typed &&
         a.close_requested == b.close_requested && a.wheel == b.wheel;
}

}  // namespace

TEST(ScriptParse, EveryCommand) {
  struct Case {
    const char* line;
    K kind;
    int a, b;
    std::string text;
  };
  // Fields a command does not use are expected as 0 or "", so a stray value fails too. A button is
  // stored in `a`, left as 0 and right as 1, and "char N" becomes a text step holding that single
  // character.
  const Case cases[] = {
      {"mouse 20 30", K::kMouse, 20, 30, ""},
      {"mouse 319 199", K::kMouse, 319, 199, ""},
      {"down left", K::kDown, 0, 0, ""},
      {"down right", K::kDown, 1, 0, ""},
      {"up left", K::kUp, 0, 0, ""},
      {"up right", K::kUp, 1, 0, ""},
      {"keydown 1", K::kKeyDown, 1, 0, ""},
      {"keyup 127", K::kKeyUp, 127, 0, ""},
      {"text Hello", K::kText, 0, 0, "Hello"},
      {"char 13", K::kText, 0, 0, "\r"},
      {"char 8", K::kText, 0, 0, "\b"},
      {"wait 25", K::kWait, 25, 0, ""},
      {"shot out.png", K::kShot, 0, 0, "out.png"},
      {"close", K::kClose, 0, 0, ""},
      {"wheel 1", K::kWheel, 1, 0, ""},
      {"wheel -100", K::kWheel, -100, 0, ""},
      {"wheel 100", K::kWheel, 100, 0, ""},
      {"   mouse   5\t6   ", K::kMouse, 5, 6, ""},
  };
  for (const Case& c : cases) {
    const Script f = parsed(c.line);
    ASSERT_EQ(f.size(), 1u) << c.line;
    const ScriptFrame line = f[0];
    ASSERT_EQ(line.steps.size(), 1u) << c.line;
    const ScriptStep& s = line.steps[0];
    EXPECT_EQ(s.kind, c.kind) << c.line;
    EXPECT_EQ(s.a, c.a) << c.line;
    EXPECT_EQ(s.b, c.b) << c.line;
    EXPECT_EQ(s.text, c.text) << c.line;
    EXPECT_EQ(f[0].line, 1) << c.line;
    // The frames a line lasts: the count itself for a wait (25 in the table), none for a lone
    // shot, one for anything else.
    const int frames = c.kind == K::kWait ? 25 : c.kind == K::kShot ? 0 : 1;
    EXPECT_EQ(f[0].frames, frames) << c.line;
  }
}

TEST(ScriptParse, LinesGroupingAndComments) {
  const Script f = parsed(
      "# a comment line\n"
      "\n"
      "mouse 20 30; down left   # press\r\n"
      "   \t\n"
      "shot a.png; up left\n"
      "shot b.png\n"
      "wait 0\n"
      "up right;\n");
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0].line, 3);
  ASSERT_EQ(f[0].steps.size(), 2u);
  EXPECT_EQ(f[0].steps[0].kind, K::kMouse);
  EXPECT_EQ(f[0].steps[1].kind, K::kDown);
  EXPECT_EQ(f[0].frames, 1);
  EXPECT_EQ(f[1].line, 5);
  EXPECT_EQ(f[1].frames, 1);  // a change with a shot still takes its frame
  EXPECT_EQ(f[2].frames, 0);  // a lone shot takes none
  EXPECT_EQ(f[3].frames, 0);
  EXPECT_EQ(f[4].line, 8);
  // The ";" that ends the last line adds no empty step after it.
  EXPECT_EQ(f[4].steps.size(), 1u);
}

// Exactly one blank after "text" separates it from its argument; further blanks, trailing ones,
// ";" and "#" all belong to the text, and only the line ending is dropped. "text " is therefore a
// valid step with an empty string.
TEST(ScriptParse, TextTakesTheRestOfItsLine) {
  const struct {
    const char* script;
    std::string text;
  } cases[] = {
      {"text a;b # not a comment", "a;b # not a comment"},
      {"text  two blanks", " two blanks"},
      {"text trailing  \r\n", "trailing  "},
      {"mouse 1 1; text x; y", "x; y"},
      {"text ", ""},
  };
  for (const auto& c : cases) {
    const Script f = parsed(c.script);
    ASSERT_EQ(f.size(), 1u) << c.script;
    // Must stop the test here, as back() on an empty container is undefined.
    ASSERT_FALSE(f[0].steps.empty());
    EXPECT_EQ(f[0].steps.back().kind, K::kText) << c.script;
    EXPECT_EQ(f[0].steps.back().text, c.text) << c.script;
  }
}

TEST(ScriptParse, ErrorsNameTheLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"\n\n\n\n\n\n\n\n\n\n# x\nclik 3 4\n", "script.txt:12: unknown command 'clik'"},
      {"mouse 1", "script.txt:1: expected 'mouse X Y'"},
      {"mouse 1 2 3", "script.txt:1: expected 'mouse X Y'"},
      {"mouse 1 2 3 4 5", "script.txt:1: expected 'mouse X Y'"},
      {"mouse 320 0", "script.txt:1: mouse X must be 0..319, not '320'"},
      {"mouse 0 -1", "script.txt:1: mouse Y must be 0..199, not '-1'"},
      {"mouse 1x 2", "script.txt:1: mouse X must be 0..319, not '1x'"},
      {"down wheel", "script.txt:1: button must be left, right or middle, not 'wheel'"},
      {"up", "script.txt:1: expected 'up left|right|middle'"},
      {"keydown 0", "script.txt:1: scan code must be 1..127, not '0'"},
      {"keyup 128", "script.txt:1: scan code must be 1..127, not '128'"},
      {"char 256", "script.txt:1: character code must be 1..255, not '256'"},
      {"wait -2", "script.txt:1: wait count must be 0..1000000000, not '-2'"},
      {"wait", "script.txt:1: expected 'wait N'"},
      {"shot", "script.txt:1: expected 'shot FILE.png'"},
      {"wheel 101", "script.txt:1: wheel notches must be -100..100, not '101'"},
      {"wheel -101", "script.txt:1: wheel notches must be -100..100, not '-101'"},
      {"wheel", "script.txt:1: expected 'wheel N'"},
      {"mouse 1 2\nwait 3; down left", "script.txt:2: 'wait' must stand alone on its line"},
      {"mouse 1 2; Down left", "script.txt:1: unknown command 'Down'"},
      {"texts", "script.txt:1: unknown command 'texts'"},
  };
  for (const auto& c : cases) {
    // Filled beforehand so that the emptiness check below proves a failed parse discards what the
    // caller's script already held, as well as any good lines read before the bad one.
    Script frames = parsed("mouse 1 1\nmouse 2 2\nmouse 3 3\n");
    std::string message;
    EXPECT_FALSE(parse_script(c.script, "script.txt", frames, message)) << c.script;
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(frames.empty());
  }
  Script frames;
  std::string message;
  // Without a file name the message starts with "line N:" instead of "name:N:".
  EXPECT_FALSE(parse_script("mouse 1 1\nclik", frames, message));
  EXPECT_EQ(message, "line 2: unknown command 'clik'");
}

// States stay until changed; each line is one frame end, "wait N" N of them, a shot none;
// after the last line the player reports the script used up.
TEST(ScriptPlay, OneLinePerFrameAndStatesStay) {
  const std::vector<FrameInput> seen = replay(
      "mouse 20 30; down left\n"
      "keydown 28\n"
      "wait 2\n"
      "shot /nonexistent-dir/x.png\n"  // cannot be written: reported, and the run goes on
      "up left; down right; keyup 28\n");
  // 1 + 1 + 2 + 0 + 1: the two single lines, the wait, the shot and the last line.
  ASSERT_EQ(seen.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[i].mouse_x, 20) << i;
    EXPECT_EQ(seen[i].mouse_y, 30) << i;
    EXPECT_TRUE(seen[i].left) << i;
    EXPECT_FALSE(seen[i].right) << i;
    // Key 28 goes down on the second line, so frame 0 does not have it yet.
    EXPECT_EQ(seen[i].keys[28], i >= 1) << i;
  }
  EXPECT_FALSE(seen[4].left);
  EXPECT_TRUE(seen[4].right);
  EXPECT_FALSE(seen[4].keys[28]);
  EXPECT_EQ(seen[4].mouse_x, 20);
  EXPECT_TRUE(replay("").empty());
  EXPECT_TRUE(replay("# nothing\nwait 0\n").empty());
}

TEST(ScriptPlay, TypedCharactersOnlyWhileTheKeyHandlerIsRemoved) {
  const std::vector<FrameInput> removed = replay("text ab\nchar 13\nchar 27; text x\n");
  ASSERT_EQ(removed.size(), 3u);
  EXPECT_EQ(removed[0].typed, chars("ab"));
  EXPECT_EQ(removed[1].typed, chars("\r"));
  // Two commands joined by ";" type into the same frame, in the order written.
  EXPECT_EQ(removed[2].typed, chars("\x1bx"));
  for (const FrameInput& f : replay("text ab\nchar 13\n", true)) EXPECT_TRUE(f.typed.empty());
}

TEST(ScriptRecord, WritesChangedFramesAndWaitRuns) {
  FrameInput f;
  // Frames equal to a default FrameInput count as unchanged even at the very start, so the
  // recording opens with a wait.
  std::vector<FrameInput> frames(3, f);  // three unchanged frames
  f.mouse_x = 20;
  f.mouse_y = 30;
  f.left = true;
  frames.push_back(f);
  frames.push_back(f);
  f.typed = chars("hi");
  frames.push_back(f);
  f.typed.clear();
  f.left = false;
  f.keys[56] = true;
  frames.push_back(f);
  f.keys[56] = false;
  f.close_requested = true;
  frames.push_back(f);
  f.close_requested = false;
  f.wheel = -2;  // a wheel turn belongs to its frame only
  frames.push_back(f);
  // Going back to 0 needs no command, so this frame and the next make up the final "wait 2".
  f.wheel = 0;
  frames.push_back(f);
  frames.push_back(f);
  EXPECT_EQ(record_script(frames),
            "wait 3\n"
            "mouse 20 30; down left\n"
            "wait 1\n"
            "text hi\n"
            "up left; keydown 56\n"
            "keyup 56; close\n"
            "wheel -2\n"
            "wait 2\n");
}

// Whatever the live input was, its recording replays to the same input at every frame end.
TEST(ScriptRecord, RecordingReplaysToTheSameInput) {
  std::vector<FrameInput> frames;
  FrameInput f;
  // A fixed seed makes every run test the same 400 frames, so a failing frame number can be
  // reproduced.
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    // Unsigned arithmetic wraps by definition. The result is taken from the upper 16 bits because
    // the low bits of such a generator repeat after short periods.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  // Chosen to strain the recorder: ";" and "#" inside text, a trailing blank, and control
  // characters before, after and between printable ones, all of which must come back within one
  // frame.
  const std::string typing[] = {"a", "Hello, world; #1 ", "\b", "\r", "x\r", "\x1b\x1b", "ab\bc"};
  for (int i = 0; i < 400; ++i) {
    // Characters, close and wheel belong to a single frame, so they are reset each time just as
    // `replay` does; the pointer, buttons and keys carry on.
    f.typed.clear();
    f.close_requested = false;
    f.wheel = 0;
    switch (next(9)) {
      case 0:
        f.mouse_x = static_cast<int>(next(320));
        f.mouse_y = static_cast<int>(next(200));
        break;
      case 1: f.left = !f.left; break;
      case 2: f.right = !f.right; break;
      case 3: {
        // Gives 1..127, the scan codes the parser accepts; 0 would make the recording unreadable.
        const int k = 1 + static_cast<int>(next(127));
        f.keys[k] = !f.keys[k];
        break;
      }
      case 4: f.typed = chars(typing[next(7)]); break;
      case 5: f.close_requested = next(4) == 0; break;
      case 6:
        // Covers both directions up to the limit, ends included; a result of 0 is simply another
        // unchanged frame.
        f.wheel = static_cast<int>(next(2 * kMostWheelNotches + 1)) - kMostWheelNotches;
        break;
      default: break;  // unchanged frames make the waits
    }
    frames.push_back(f);
  }
  const std::vector<FrameInput> seen = replay(record_script(frames));
  // Compared first because one miscounted wait would shift every later frame, and a shorter replay
  // would be indexed past its end.
  ASSERT_EQ(seen.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i)
    ASSERT_TRUE(same_input(seen[i], frames[i])) << "frame " << i;
}
