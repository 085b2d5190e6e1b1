// The animator's hands through the whole program, headless: chords whose press and release
// share one script line, a selection put down by the press that lifts the next, the wheel and
// the pan keeping the frame under the pointer, the pick key, the "More" menu's marks, notices
// that take Enter and Esc, and moving GIFs at several scales. Expected values come from the
// cell layout, the view's whole-pixel rule and the steps' moves.
#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "batch_support.h"
#include "core/canvas_position.h"
#include "core/cells.h"
#include "files/enemy_file.h"
#include "image_support.h"
#include "menu_script.h"
#include "shell/more_menu_entries.h"
#include "support.h"

namespace {

constexpr int kCtrl = 29, kShift = 42, kKeyZ = 44, kKeyY = 21, kKeyV = 47, kKeyD = 32;
constexpr int kKeyC = 46, kKeyB = 48, kKeyI = 23, kKeyO = 24, kKeyG = 34, kSpace = 57;
constexpr int kPageDown = 81, kEnter = 28, kEsc = 1, kF5 = 63, kEquals = 13;

// Modifier down, key down, key up, modifier up: all on one line, so within one frame.
std::string chord(int modifier, int code) {
  const std::string m = std::to_string(modifier), k = std::to_string(code);
  return "keydown " + m + "; keydown " + k + "; keyup " + k + "; keyup " + m + "\nwait 2\n";
}
std::string tap(int code) {
  const std::string k = std::to_string(code);
  return "keydown " + k + "; keyup " + k + "\nwait 2\n";
}
std::string pick(int c) { return click(22 + 4 * (c % 16) + 1, 135 + 4 * (c / 16) + 1); }
std::string at_pixel(int x, int y) { return click(x + 1, y + 1); }  // zoom 1, unscrolled
std::string tool(int t) { return click(116, 17 + 10 * t); }
constexpr int kSelectTool = 1;

using Frame = std::array<uint8_t, kCellSize * kCellSize>;

Frame frame_of(const Editor& ed, int f) {
  Frame out{};
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x)
      out[static_cast<size_t>(y * kCellSize + x)] = static_cast<uint8_t>(frame_pixel(ed, f, x, y));
  return out;
}
// A frame of colour c over (x0, y0)..(x1, y1), empty elsewhere.
Frame block(int x0, int y0, int x1, int y1, int c) {
  Frame out{};
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) out[static_cast<size_t>(y * kCellSize + x)] = c;
  return out;
}

class Hands : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();
  int ui(int x, int y) const { return get_pixel(ed->gk, kUiLayer, x, y); }
};

// Each chord with its press and release on one line acts as the chord, not as its bare key.
TEST_F(Hands, AChordWithinOneFrameActsAsTheChord) {
  const BoxRecord box{2, 3, 20, 30, 1};
  struct Case {
    const char* name;
    std::function<void(Editor&)> setup;
    std::string script;
    std::function<void(const Editor&)> check;
  };
  const Case cases[] = {
      {"Ctrl+Z takes the dab back", [](Editor&) {},
       pick(40) + at_pixel(50, 40) + "wait 1\n" + chord(kCtrl, kKeyZ),
       [](const Editor& e) { EXPECT_EQ(frame_pixel(e, 0, 50, 40), 0); }},
      {"Ctrl+Z then Ctrl+Y gives it again", [](Editor&) {},
       pick(40) + at_pixel(50, 40) + "wait 1\n" + chord(kCtrl, kKeyZ) + chord(kCtrl, kKeyY),
       [](const Editor& e) { EXPECT_EQ(frame_pixel(e, 0, 50, 40), 40); }},
      {"Ctrl+V pastes, V would flip", [](Editor& e) { set_frame_px(e, 0, 10, 10, 40); },
       chord(kCtrl, kKeyC) + tap(kPageDown) + chord(kCtrl, kKeyV) + at_pixel(80, 80) + "wait 2\n",
       [](const Editor& e) {
         EXPECT_EQ(e.st.current_frame, 1);
         EXPECT_EQ(frame_pixel(e, 1, 10, 10), 40) << "frame 0 pasted into frame 1";
         EXPECT_EQ(frame_pixel(e, 0, 10, 89), 0) << "not flipped";
       }},
      {"Ctrl+D duplicates the frame", [](Editor& e) { set_frame_px(e, 0, 10, 10, 40); },
       chord(kCtrl, kKeyD),
       [](const Editor& e) {
         EXPECT_EQ(e.st.current_frame, 1);
         EXPECT_EQ(frame_pixel(e, 1, 10, 10), 40);
       }},
      {"Ctrl+PgDn moves the frame on", [](Editor& e) { set_frame_px(e, 0, 10, 10, 40); },
       chord(kCtrl, kPageDown),
       [](const Editor& e) {
         EXPECT_EQ(e.st.current_frame, 1);
         EXPECT_EQ(frame_pixel(e, 1, 10, 10), 40);
         EXPECT_EQ(frame_pixel(e, 0, 10, 10), 0);
       }},
      {"Shift+B copies the boxes to every painted frame",
       [box](Editor& e) {
         for (int f = 0; f < 3; ++f) set_frame_px(e, f, 1, 1, 40);
         e.data.boxes[kHitBox1][0] = box;
       },
       chord(kShift, kKeyB),
       [box](const Editor& e) {
         for (int f : {1, 2}) EXPECT_EQ(e.data.boxes[kHitBox1][f].x1, box.x1) << f;
         EXPECT_EQ(e.data.boxes[kHitBox1][2].value, box.value);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ed = started_editor();
    c.setup(*ed);
    play(*ed, "wait 1\n" + c.script);
    c.check(*ed);
  }
  // The bare key on its own line is the bare key: V flips frame 0 up-down.
  ed = started_editor();
  set_frame_px(*ed, 0, 10, 10, 40);
  play(*ed, "wait 1\n" + tap(kKeyV));
  EXPECT_EQ(frame_pixel(*ed, 0, 10, 89), 40);
}

// Frame 0 holds colour 15 over (40, 40)..(59, 49). A drag lifts it, two nudges carry it two
// pixels right, and one press puts it down and lifts an empty corner. Ctrl+Z cancels just the
// corner's selection; a second Ctrl+Z takes the move back; Ctrl+Y gives it again.
TEST_F(Hands, APressThatPutsOneSelectionDownAndLiftsAnotherKeepsBothUndoSteps) {
  fill_cell_rect(*ed, 0, 40, 40, 59, 49, 15);
  const std::string lift =
      tool(kSelectTool) + move_to(36, 36) + "down left\n" + move_to(66, 66) + "up left\nwait 2\n";
  const std::string nudge = "keydown 77\nwait 1\nkeyup 77\nwait 1\n";
  const std::string next_lift =
      move_to(6, 6) + "down left\n" + move_to(16, 16) + "up left\nwait 2\n";
  const Frame original = block(40, 40, 59, 49, 15), moved = block(42, 40, 61, 49, 15);
  play(*ed, "wait 1\n" + lift + nudge + nudge + next_lift);
  ASSERT_EQ(ed->st.selection_active, 1);
  EXPECT_TRUE(frame_of(*ed, 0) == moved) << "the first selection put down two pixels on";
  play(*ed, chord(kCtrl, kKeyZ));
  EXPECT_EQ(ed->st.selection_active, 0);
  EXPECT_TRUE(frame_of(*ed, 0) == moved) << "Ctrl+Z cancels only the floating selection";
  play(*ed, chord(kCtrl, kKeyZ));
  EXPECT_TRUE(frame_of(*ed, 0) == original) << "the second Ctrl+Z takes the move back";
  play(*ed, chord(kCtrl, kKeyY));
  EXPECT_TRUE(frame_of(*ed, 0) == moved) << "Ctrl+Y gives the move again";
}

// A marked frame pixel under a still pointer: after each of two notches in, and one out, the
// pixel under the pointer is still the marked one, and a pick there takes its colour.
TEST_F(Hands, WheelNotchesKeepTheFramePixelUnderThePointer) {
  const struct {
    int x, y;  // the pointer on the screen, inside the view
  } cases[] = {{50, 40}, {30, 70}, {12, 88}, {95, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    ed = started_editor();
    const int fx = c.x - 1, fy = c.y - 1;  // at zoom 1 unscrolled, screen x is frame x + 1
    play(*ed, "wait 1\n" + pick(40) + at_pixel(fx, fy) + "wait 1\n");
    ASSERT_EQ(frame_pixel(*ed, 0, fx, fy), 40);
    for (int notch : {1, 1, -1}) {
      const int zoom = ed->st.zoom;
      play(*ed, "wheel " + std::to_string(notch) + "\nwait 1\n");
      EXPECT_EQ(ed->st.zoom, zoom + notch);
      EXPECT_EQ(canvas_x(*ed, c.x), fx);
      EXPECT_EQ(canvas_y(*ed, c.y), fy);
      // What a click there reaches: I held picks the colour of the pixel under the pointer.
      play(*ed, pick(7) + move_to(c.x, c.y) + "keydown 23\ndown left\nup left\nkeyup 23\nwait 1\n");
      EXPECT_EQ(ed->st.current_colour, 40);
    }
  }
}

// At zoom 4 (two presses of =, about the view's middle), a drag of (-20, -12) screen pixels
// with Space held, or with the middle button, moves the view (5, 3) frame pixels on and paints
// nothing; without Space the same drag paints.
TEST_F(Hands, SpaceOrMiddleDragPansTheViewByTheDraggedFramePixels) {
  const std::string zoom_4 = tap(kEquals) + tap(kEquals) + tap(kEquals);
  const std::string drag_end = move_to(40, 48) + "wait 1\n";
  const struct {
    const char* name;
    std::string press, release;
  } cases[] = {
      {"Space", "keydown 57\nwait 1\ndown left\n", "up left\nkeyup 57\nwait 1\n"},
      {"middle", "down middle\n", "up middle\nwait 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ed = started_editor();
    play(*ed, "wait 1\n" + pick(40) + zoom_4);
    ASSERT_EQ(ed->st.zoom, 4);
    const float sx = ed->st.scroll_x, sy = ed->st.scroll_y;
    play(*ed, move_to(60, 60) + c.press + "wait 1\n" + move_to(50, 54) + drag_end + c.release);
    EXPECT_EQ(ed->st.scroll_x, sx + 5);
    EXPECT_EQ(ed->st.scroll_y, sy + 3);
    EXPECT_TRUE(frame_of(*ed, 0) == Frame{}) << "the pan painted nothing";
  }
  ed = started_editor();
  play(*ed, "wait 1\n" + pick(40) + zoom_4 + move_to(60, 60) + "down left\nwait 1\n" + drag_end +
                "up left\nwait 1\n");
  EXPECT_FALSE(frame_of(*ed, 0) == Frame{}) << "without Space the drag paints";
}

// Colour 40 at (30, 30), then colour 7 chosen: I held while clicking there picks 40 and paints
// nothing, with the brush and with the select tool; so does the "More" row's pick.
TEST_F(Hands, HoldingIPicksTheColourUnderTheClick) {
  const std::string painted = "wait 1\n" + pick(40) + at_pixel(30, 30) + pick(7);
  const std::string i_click = "keydown 23\n" + at_pixel(30, 30) + "keyup 23\nwait 1\n";
  const Frame one = [] {
    Frame f{};
    f[30 * kCellSize + 30] = 40;
    return f;
  }();
  for (const std::string& chosen : {std::string(), tool(kSelectTool)}) {
    ed = started_editor();
    play(*ed, painted + chosen + i_click);
    EXPECT_EQ(ed->st.current_colour, 40);
    EXPECT_TRUE(frame_of(*ed, 0) == one);
    EXPECT_EQ(ed->st.selection_active, 0);
  }
  size_t row = 0;
  while (std::string(more_menu_entries()[row].key_text) != "I") ++row;
  const int y = 195 - (10 * static_cast<int>(more_menu_entries().size()) + 2) + 7 +
                10 * static_cast<int>(row);
  ed = started_editor();
  play(*ed, painted + click(15, 190) + "wait 1\n" + click(30, y) + "wait 1\n" + at_pixel(30, 30) +
                "wait 1\n");
  EXPECT_EQ(ed->st.current_colour, 40);
  EXPECT_TRUE(frame_of(*ed, 0) == one);
  play(*ed, pick(7) + at_pixel(31, 31) + "wait 1\n");
  EXPECT_EQ(frame_pixel(*ed, 0, 31, 31), 7) << "the row's pick is for one click only";
}

// The rows of the view aids carry their state after the label while on.
TEST_F(Hands, TheMoreMenuMarksTheViewAidsThatAreOn) {
  // Rows of 10 pixels, or sharing the height between y 11 and 195 when they do not fit (9 at
  // least), from 2 pixels inside the box's top; the text 3 pixels in.
  const int rows = static_cast<int>(more_menu_entries().size());
  const int pitch = std::clamp((195 - 11 - 2) / rows, 9, 10);
  const int top = 195 - (pitch * rows + 2) + 3;
  const auto label_shown = [&](const std::string& text, int row) {
    return shows_text(*ed, kDialogLayer, text, 24, top + pitch * row, kColourWhite);
  };
  play(*ed, "wait 1\n" + click(15, 190) + move_to(319, 100) + "wait 1\n");
  EXPECT_TRUE(label_shown("Onion skin", 0));
  EXPECT_FALSE(label_shown("Onion skin: back", 0));
  ed = started_editor();
  play(*ed, "wait 1\n" + tap(kKeyO) + tap(kKeyG) + click(15, 190) + move_to(319, 100) + "wait 1\n");
  EXPECT_TRUE(label_shown("Onion skin: back", 0));
  EXPECT_TRUE(label_shown("Show empty pixels", 1));
  EXPECT_FALSE(label_shown("Show empty pixels: on", 1));
  EXPECT_TRUE(label_shown("Grid: on", 2));
  ed = started_editor();
  play(*ed, "wait 1\n" + tap(kKeyO) + tap(kKeyO) + click(15, 190) + move_to(319, 100) + "wait 1\n");
  EXPECT_TRUE(label_shown("Onion skin: both", 0));
}

// "Nothing to preview" (F5 on a behaviour without steps) goes with Enter or Esc as with OK; the
// main loop then paints again (a click on the palette or the canvas would not close it).
TEST_F(Hands, ANoticeTakesEnterOrEscAsItsOk) {
  for (int key : {kEnter, kEsc, 0}) {
    SCOPED_TRACE(key);
    ed = started_editor();
    const std::string closes = key != 0 ? tap(key) : "";
    play(*ed, "wait 1\n" + tap(kF5) + closes + pick(40) + at_pixel(20, 20) + "wait 1\n");
    EXPECT_EQ(frame_pixel(*ed, 0, 20, 20), key != 0 ? 40 : 0);
  }
}

// Frame 0 with colour 101 at (10, 20), frame 1 with colour 102 at (30, 40). Behaviour 1: frame
// 0 moving (10, 0), then frame 1 moving (45, 0): the smallest stage is (10 + 100) x 101 at
// scale 1, times the scale across; a pass moves 55, half the width, so at every scale the
// frame is back at its start after two passes: 4 pictures, the corner at 0, 10, 55, 65 times
// the scale, and the next would be at 110 = 0 again.
TEST(HandsGif, MovingGifsAtEveryScaleHoldTheSamePassesAndLoopSeamlessly) {
  ScratchDir dir;
  {
    auto ed = started_editor();
    set_frame_px(*ed, 0, 10, 20, 101);
    set_frame_px(*ed, 1, 30, 40, 102);
    ed->st.behaviour_count = 1;
    ed->data.behaviour_text_a[1] = "walk";
    ed->data.behaviour_step_count[1] = 2;
    ed->data.step_frame[1][1] = 0;
    ed->data.step_move_a[1][1] = 10;
    ed->data.step_frame[2][1] = 1;
    ed->data.step_move_a[2][1] = 45;
    ed->document_name = "walk";
    ASSERT_TRUE(save_document(*ed).ok);
  }
  const int corners[] = {0, 10, 55, 65};
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    const std::string out = "walk" + std::to_string(scale) + ".gif";
    const CommandRun run = run_dabwick("export walk.kve --gif " + out +
                                       " --behaviour 1 --moves --scale " + std::to_string(scale));
    ASSERT_EQ(run.status, 0) << run.err;
    const GifRead gif = read_gif_file(out);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, 110 * scale);
    EXPECT_EQ(gif.height, 100 * scale + 1);
    ASSERT_EQ(gif.frames.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
      const bool frame_0 = k % 2 == 0;
      const int x = (corners[k] + (frame_0 ? 10 : 30)) * scale, y = (frame_0 ? 20 : 40) * scale;
      EXPECT_EQ(gif.frames[k].pixels[static_cast<size_t>(y * gif.width + x)], frame_0 ? 101 : 102)
          << k;
    }
  }
}

// One pass at the pixel cap is written; one step more is refused, and nothing is written.
TEST(HandsGif, OnePassJustOverThePixelCapIsRefused) {
  ScratchDir dir;
  for (int steps : {4, 5}) {
    SCOPED_TRACE(steps);
    {
      auto ed = started_editor();
      set_frame_px(*ed, 0, 10, 20, 101);
      ed->st.behaviour_count = 1;
      ed->data.behaviour_text_a[1] = "walk";
      ed->data.behaviour_step_count[1] = steps;
      for (int k = 1; k <= steps; ++k) ed->data.step_frame[k][1] = 0;
      ed->document_name = "walk";
      ASSERT_TRUE(save_document(*ed).ok);
    }
    // 4096 x 4096 pixels a picture: 4 pictures are 64 M pixels, the cap itself.
    const CommandRun run =
        run_dabwick("export walk.kve --gif w.gif --behaviour 1 --moves --stage 4096x4096");
    if (steps == 4) {
      EXPECT_EQ(run.status, 0) << run.err;
      const GifRead gif = read_gif_file("w.gif");
      EXPECT_EQ(gif.frames.size(), 4u);
      std::filesystem::remove("w.gif");
    } else {
      EXPECT_NE(run.status, 0);
      EXPECT_NE(run.err.find("one pass would take 5 pictures"), std::string::npos) << run.err;
      EXPECT_FALSE(std::filesystem::exists("w.gif"));
    }
  }
}

}  // namespace
