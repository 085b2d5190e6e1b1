// The keyboard's shortcuts and the mouse wheel on the main screen, driven by scripts through the
// real main loop: each shortcut acts once per press however long its keys are held, none acts
// while a field or the file browser takes the keys, the wheel zooms the view about the pointer
// and scrolls the behaviours page's lists, and a second click on the window's close button
// while its Quit box is up brings no second box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "menu_script.h"
#include "platform/backends.h"
#include "platform/script.h"
#include "shell/main_loop.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

// PC scan codes.
constexpr int kCtrl = 29, kShift = 42, kAlt = 56, kEnter = 28, kF11 = 87;
constexpr int kC = 46, kN = 49, kO = 24, kQ = 16, kS = 31, kV = 47;
constexpr int kHome = 71, kPageUp = 73, kEnd = 79, kPageDown = 81;
constexpr int kMinus = 12, kEquals = 13, kKeypadMinus = 74, kKeypadPlus = 78;

// The keys go down together on one frame and stay down.
std::string hold(const std::vector<int>& keys) {
  std::string line;
  for (int k : keys)
    line += (line.empty() ? "" : "; ") + std::string("keydown ") + std::to_string(k);
  return line + "\n";
}
std::string release(const std::vector<int>& keys) {
  std::string line;
  for (int k : keys) line += (line.empty() ? "" : "; ") + std::string("keyup ") + std::to_string(k);
  return line + "\n";
}
// Pressed and released, the pointer out of the way of every check.
std::string tap(const std::vector<int>& keys) {
  return move_to(300, 190) + hold(keys) + "wait 3\n" + release(keys) + "wait 3\n";
}

class Shortcuts : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();

  RunEnd restart(const std::string& script) {
    ed = started_editor();
    return play(*ed, script);
  }
  bool new_box_up() const {
    return shows_text(*ed, kScreenLayer, "to start a new file?", 74, 97, kColourWhite);
  }
  bool quit_box_up() const {
    return shows_text(*ed, kScreenLayer, "you want to quit?", 87, 97, kColourWhite);
  }
  bool browser_up() const { return shows_text(*ed, kScreenLayer, "Files:", 45, 54, kColourWhite); }
  // The frame the view shows, by the "Frame:" line.
  bool frame_number_shows(const std::string& number) const {
    return shows_text(*ed, kUiLayer, number, 90, 112, kColourWhite);
  }
};

}  // namespace

// Held for many passes, a shortcut's box comes up once: answered, it does not come back.
TEST_F(Shortcuts, BoxesComeUpOncePerPress) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::string answer;  // the click that ends the box
    bool quit;           // the Quit box, else the New box
  };
  const std::string yes = click(115, 112), no = click(190, 112);
  const Case cases[] = {
      {"Ctrl+N", {kCtrl, kN}, no, false},
      {"Ctrl+Q", {kCtrl, kQ}, no, true},
  };
  for (const Case& c : cases) {
    const auto box_up = [&] { return c.quit ? quit_box_up() : new_box_up(); };
    const std::string down = move_to(300, 190) + hold(c.keys) + "wait 5\n";
    restart(down);
    EXPECT_TRUE(box_up()) << c.what;
    restart(down + c.answer + "wait 30\n");
    EXPECT_FALSE(box_up()) << c.what << ": the held keys brought the box back";
    restart(down + c.answer + "wait 5\n" + release(c.keys) + "wait 3\n" + hold(c.keys) +
            "wait 5\n");
    EXPECT_TRUE(box_up()) << c.what << ": a new press brings it again";
  }
  // Yes does what the menu's Yes does.
  set_frame_px(*ed, 0, 3, 4, 21);
  play(*ed, move_to(300, 190) + hold({kCtrl, kN}) + "wait 5\n" + yes + "wait 20\n");
  EXPECT_EQ(frame_pixel(*ed, 0, 3, 4), 0);
  EXPECT_FALSE(new_box_up());
  EXPECT_EQ(restart(move_to(300, 190) + hold({kCtrl, kQ}) + "wait 5\n" + yes + "wait 20\n"),
            RunEnd::program_ended);
}

TEST_F(Shortcuts, OpenSaveAndSaveAsGoThroughTheBrowser) {
  // Ctrl+O: the browser, and a name that is not there gives the Open notice, its two lines
  // centred in the wide box (x = 160 - 4 per character).
  restart(tap({kCtrl, kO}));
  EXPECT_TRUE(browser_up());
  restart(move_to(300, 190) + hold({kCtrl, kO}) + "wait 3\ntext NOPE\nwait 6\nchar 13\nwait 30\n");
  EXPECT_TRUE(shows_text(*ed, kScreenLayer, "Could not open", 104, 80, kColourWhite));
  EXPECT_TRUE(shows_text(*ed, kScreenLayer, "NOPE.kve is not there", 76, 89, kColourWhite));

  // Ctrl+S without a name: Save As; the name typed is saved, once, with the keys held on.
  ed = started_editor();
  set_frame_px(*ed, 0, 3, 4, 21);
  play(*ed, move_to(300, 190) + hold({kCtrl, kS}) + "wait 3\ntext bat\nwait 6\nchar 13\nwait 30\n");
  EXPECT_EQ(ed->document_name, "BAT");
  EXPECT_TRUE(fs::exists("BAT.kve"));
  EXPECT_FALSE(browser_up()) << "the held keys opened the browser again";
  // Ctrl+S with a name saves at once; Ctrl+Shift+S asks for a name all the same.
  fs::remove("BAT.kve");
  play(*ed, release({kCtrl, kS}) + tap({kCtrl, kS}) + "wait 5\n");
  EXPECT_TRUE(fs::exists("BAT.kve"));
  EXPECT_FALSE(browser_up());
  play(*ed, move_to(300, 190) + hold({kCtrl, kShift, kS}) + "wait 5\n");
  EXPECT_TRUE(browser_up());
}

TEST_F(Shortcuts, CopyAndPasteSolid) {
  set_frame_px(*ed, 0, 10, 20, 33);
  set_frame_px(*ed, 1, 50, 50, 44);
  play(*ed, tap({kCtrl, kC}) + tap({kPageDown}) + tap({kCtrl, kV}));
  EXPECT_EQ(ed->st.current_frame, 1);
  EXPECT_EQ(frame_pixel(*ed, 1, 10, 20), 33);
  EXPECT_EQ(frame_pixel(*ed, 1, 50, 50), 0);           // solid: the clipboard's empty pixels too
  EXPECT_EQ(get_pixel(ed->gk, kUiLayer, 11, 21), 33);  // and the view shows it
}

// One step per press, however long the key is held; the ends stay put.
TEST_F(Shortcuts, FrameKeysStepOncePerPress) {
  struct Case {
    const char* what;
    int start;
    std::vector<int> keys;
    int expected;
  };
  const Case cases[] = {
      {"Page Down", 0, {kPageDown}, 1},
      {"Page Down at 41", 41, {kPageDown}, 41},
      {"Page Up", 5, {kPageUp}, 4},
      {"Page Up at 0", 0, {kPageUp}, 0},
      {"Home", 17, {kHome}, 0},
      {"End, nothing painted", 9, {kEnd}, 0},
      // Ctrl+Page Up and Down move the frame itself (tests/timeline_frame_commands_test.cpp).
      {"Ctrl+Home", 17, {kCtrl, kHome}, 17},
      {"Ctrl+End", 9, {kCtrl, kEnd}, 9},
  };
  for (const Case& c : cases) {
    ed = started_editor();
    ed->st.current_frame = c.start;
    play(*ed, move_to(300, 190) + hold(c.keys) + "wait 40\n");
    EXPECT_EQ(ed->st.current_frame, c.expected) << c.what;
    if (c.expected != c.start) {
      EXPECT_TRUE(frame_number_shows(std::to_string(c.expected))) << c.what;
    }
  }
  // Two presses, two steps.
  ed = started_editor();
  play(*ed, tap({kPageDown}) + tap({kPageDown}));
  EXPECT_EQ(ed->st.current_frame, 2);
}

// End goes to the highest frame holding a pixel, gaps or none.
TEST_F(Shortcuts, EndShowsTheLastPaintedFrame) {
  for (int f : {0, 1, 2, 6}) set_frame_px(*ed, f, 99, 99, 12);
  play(*ed, tap({kEnd}));
  EXPECT_EQ(ed->st.current_frame, 6);
  set_frame_px(*ed, 41, 0, 0, 12);
  play(*ed, tap({kEnd}));
  EXPECT_EQ(ed->st.current_frame, 41);
}

// + and - zoom about the view's centre (screen point 50, 50), as the zoom tool does there:
// in from zoom z the scroll gains 50 \ z - 50 \ (z + 1).
TEST_F(Shortcuts, PlusAndMinusZoomAboutTheCentreOncePerPress) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> presses;
    int zoom;
    float scroll;
  };
  const Case cases[] = {
      {"equals", {{kEquals}}, 2, 25},
      {"shift+equals is +", {{kShift, kEquals}}, 2, 25},
      {"keypad plus", {{kKeypadPlus}}, 2, 25},
      {"twice", {{kEquals}, {kKeypadPlus}}, 3, 34},  // 25 + 50 \ 2 - 50 \ 3
      {"in and out", {{kEquals}, {kMinus}}, 1, 0},
      {"keypad minus", {{kEquals}, {kEquals}, {kKeypadMinus}}, 2, 25},  // 34 + 50\3 - 50\2
      {"minus at zoom 1", {{kMinus}}, 1, 0},
  };
  for (const Case& c : cases) {
    ed = started_editor();
    std::string script;
    for (const auto& keys : c.presses)
      script += move_to(300, 190) + hold(keys) + "wait 30\n" + release(keys) + "wait 2\n";
    play(*ed, script);
    EXPECT_EQ(ed->st.zoom, c.zoom) << c.what;
    EXPECT_EQ(ed->st.scroll_x, c.scroll) << c.what;
    EXPECT_EQ(ed->st.scroll_y, c.scroll) << c.what;
  }
}

TEST_F(Shortcuts, F11AndAltEnterSwitchFullscreenOncePerPress) {
  EXPECT_EQ(fullscreen_switches_in(*ed, move_to(300, 190) + hold({kF11}) + "wait 30\n"), 1);
  ed = started_editor();
  EXPECT_EQ(fullscreen_switches_in(*ed, tap({kF11}) + tap({kF11})), 2);
  ed = started_editor();
  EXPECT_EQ(fullscreen_switches_in(*ed, move_to(300, 190) + hold({kAlt, kEnter}) + "wait 30\n"), 1);
  ed = started_editor();
  EXPECT_EQ(fullscreen_switches_in(*ed, tap({kEnter}) + tap({kCtrl, kAlt, kEnter})), 0);
}

// A field of the behaviours page takes the keys: nothing but the field answers them, and they
// do nothing once it has closed while they are still held.
TEST_F(Shortcuts, NoneActsWhileAFieldTakesTheKeys) {
  ed->st.current_tool = Tool::Behaviours;
  const std::string open_field = click(305, 118) + "wait 3\n";  // the first named value
  const std::vector<std::vector<int>> all = {{kCtrl, kN}, {kCtrl, kQ}, {kCtrl, kO},
                                             {kCtrl, kS}, {kPageDown}, {kEnd},
                                             {kEquals},   {kF11},      {kAlt, kEnter}};
  for (const auto& keys : all) {
    ed = started_editor();
    ed->st.current_tool = Tool::Behaviours;
    std::string script = open_field + hold(keys) + "wait 5\n";
    // Enter ends the field (with Alt+Enter it is that very Enter); the keys stay held.
    if (keys.back() != kEnter) script += "keydown 28\nwait 2\nkeyup 28\n";
    script += "wait 30\n";
    EXPECT_EQ(fullscreen_switches_in(*ed, script), 0) << keys.back();
    EXPECT_FALSE(new_box_up()) << keys.back();
    EXPECT_FALSE(quit_box_up()) << keys.back();
    EXPECT_FALSE(browser_up()) << keys.back();
    EXPECT_EQ(ed->st.current_frame, 0) << keys.back();
    EXPECT_EQ(ed->st.zoom, 1) << keys.back();
  }
}

// The file browser's name field takes typed characters; the shortcut keys pressed meanwhile do
// nothing, there or after it closes.
TEST_F(Shortcuts, NoneActsWhileTheBrowserTakesAName) {
  set_frame_px(*ed, 3, 0, 0, 9);
  const std::string save_as = choose(kFileMenuX, 4) + "wait 2\n";
  play(*ed, save_as + hold({kPageDown}) + "wait 3\n" + release({kPageDown}) + hold({kEquals}) +
                "wait 3\n" + release({kEquals}) + hold({kCtrl, kN}) + "wait 3\n" +
                release({kCtrl, kN}) + hold({kEnd}) + "char 27\nwait 30\n");
  EXPECT_FALSE(browser_up());
  EXPECT_FALSE(new_box_up());
  EXPECT_EQ(ed->st.current_frame, 0);
  EXPECT_EQ(ed->st.zoom, 1);
}

// Each notch is one zoom step over the view's pixels 1..100 only, and the frame pixel under the
// pointer stays under it: the pixel f = scroll + (x - 1) \ z; at the new zoom z' the scroll is
// f - (x - 1) \ z', kept within 0..100 - 100 \ z'.
TEST_F(Shortcuts, TheWheelOverTheViewZoomsAboutThePointer) {
  struct Case {
    int x, y;
    std::vector<int> notches;  // one wheel line each
    int zoom;
    float scroll_x, scroll_y;
  };
  const Case cases[] = {
      {30, 40, {1}, 2, 15, 20},   {30, 40, {1, -1}, 1, 0, 0},
      {50, 50, {2}, 3, 33, 33},   {50, 50, {1, 1, -1}, 2, 25, 25},
      {100, 100, {1}, 2, 50, 50},  // the view's last pixel (75 kept to 100 - 50)
      {1, 1, {1}, 2, 0, 0},        // and its first
      {101, 50, {1}, 1, 0, 0},     // the scroll bar
      {50, 101, {1}, 1, 0, 0},    {0, 50, {1}, 1, 0, 0},  // the view's frame
      {50, 0, {1}, 1, 0, 0},      {200, 150, {3}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    ed = started_editor();
    std::string script = move_to(c.x, c.y);
    for (int n : c.notches) script += "wheel " + std::to_string(n) + "\n";
    play(*ed, script + "wait 2\n");
    EXPECT_EQ(ed->st.zoom, c.zoom) << c.x << "," << c.y;
    EXPECT_EQ(ed->st.scroll_x, c.scroll_x) << c.x << "," << c.y;
    EXPECT_EQ(ed->st.scroll_y, c.scroll_y) << c.x << "," << c.y;
  }
}

// Over the behaviour list (its box 140..319 x 25..99) or the step list (140..238 x 115..196)
// the wheel scrolls that list a row a notch, as far as its down arrow would go: the count less 6.
TEST_F(Shortcuts, TheWheelScrollsTheBehavioursPagesLists) {
  struct Case {
    int x, y;
    std::vector<int> notches;
    int behaviour_scroll, step_scroll;
  };
  const Case cases[] = {
      {200, 50, {-1}, 1, 0},    {200, 50, {-10}, 4, 0}, {200, 50, {-3, 1}, 2, 0},
      {200, 50, {-2, 5}, 0, 0}, {140, 25, {-1}, 1, 0},  {319, 99, {-1}, 1, 0},
      {139, 50, {-1}, 0, 0},    {200, 24, {-1}, 0, 0},  {200, 100, {-1}, 0, 0},
      {180, 150, {-1}, 0, 1},   {180, 150, {-9}, 0, 3}, {238, 196, {-1}, 0, 1},
      {140, 115, {-1}, 0, 1},   {239, 150, {-1}, 0, 0}, {180, 114, {-1}, 0, 0},
      {180, 197, {-1}, 0, 0},
  };
  for (const Case& c : cases) {
    ed = started_editor();
    ed->st.current_tool = Tool::Behaviours;
    ed->st.behaviour_count = 10;
    ed->data.behaviour_step_count[1] = 9;
    std::string script = move_to(c.x, c.y);
    for (int n : c.notches) script += "wheel " + std::to_string(n) + "\n";
    play(*ed, script + "wait 2\n");
    EXPECT_EQ(ed->st.behaviour_list_scroll, c.behaviour_scroll) << c.x << "," << c.y;
    EXPECT_EQ(ed->st.step_list_scroll, c.step_scroll) << c.x << "," << c.y;
  }
  // Another tool's panel has no lists there.
  ed = started_editor();
  ed->st.behaviour_count = 10;
  play(*ed, move_to(200, 50) + "wheel -1\nwait 2\n");
  EXPECT_EQ(ed->st.behaviour_list_scroll, 0);
}

// The close button pressed again while its Quit box is up was meant for that box: No ends it,
// and no second box follows.
TEST_F(Shortcuts, CloseTwiceGivesOneQuitBox) {
  const std::string twice = "close\nwait 3\nclose\nwait 3\n";
  restart(twice);
  EXPECT_TRUE(quit_box_up());
  EXPECT_EQ(restart(twice + click(190, 112) + "wait 30\n"), RunEnd::script_used_up);
  EXPECT_FALSE(quit_box_up());
  // On two frames in a row, before the box could come up.
  EXPECT_EQ(restart("close\nclose\n" + click(190, 112) + "wait 30\n"), RunEnd::script_used_up);
  EXPECT_FALSE(quit_box_up());
  // A close after the box has gone is a new one.
  restart(twice + click(190, 112) + "wait 3\nclose\nwait 3\n");
  EXPECT_TRUE(quit_box_up());
}
