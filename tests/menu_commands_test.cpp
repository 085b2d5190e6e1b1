// The menu bar, its confirmation boxes, the credits, the clipboard and the inert items, run
// through the real main loop from scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/cells.h"
#include "menu_script.h"
#include "support.h"

namespace {

class MenuRun : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();

  int dialog_px(int x, int y) const { return get_pixel(ed->gk, kDialogLayer, x, y); }
  int screen_px(int x, int y) const { return get_pixel(ed->gk, kScreenLayer, x, y); }
  bool dialog_blank_in(int x1, int y1, int x2, int y2) const {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (dialog_px(x, y) != 0) return false;
    return true;
  }
  void fill_frame(int frame, int colour) {
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) set_frame_px(*ed, frame, x, y, colour);
  }
  void show_frame(int frame) {
    ed->st.current_frame = frame;
    locate_frame(*ed, frame);
  }
};

TEST_F(MenuRun, PressBeyondEffectsShowsNoMenuUntilATitleIsReached) {
  const std::string open_beyond = click(290, 5) + "wait 1\n";
  play(*ed, open_beyond);
  EXPECT_TRUE(dialog_blank_in(110, 0, 319, 199));
  EXPECT_EQ(screen_px(200, 50), get_pixel(ed->gk, kUiLayer, 200, 50));

  ed = started_editor();
  play(*ed, open_beyond + move_to(170, 5) + "wait 1\n");
  EXPECT_EQ(dialog_px(154, 11), kColourWhite);   // the Edit box
  EXPECT_EQ(dialog_px(255, 78), kColourDialog);  // its inside
  EXPECT_EQ(screen_px(255, 78), kColourDialog);  // shown over the UI page
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Edit", 163, 1, kColourDialog));
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "File", 114, 1, kColourWhite));
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Preferences", 163, 74, kColourWhite));

  // A click anywhere away from the items closes it; the editor screen comes back.
  ed = started_editor();
  play(*ed, open_beyond + move_to(170, 5) + click(60, 150) + "wait 2\n");
  EXPECT_NE(screen_px(255, 78), kColourDialog);
  EXPECT_EQ(ed->st.current_colour, 47);  // the closing click did not reach the palette
}

TEST_F(MenuRun, MovingAlongTheBarSwitchesMenusWithoutAClick) {
  play(*ed, click(kEditMenuX, 5) + move_to(210, 5) + "wait 1\n");
  EXPECT_EQ(dialog_px(202, 11), kColourWhite);  // the Effects box
  EXPECT_EQ(dialog_px(160, 50), 0);             // the Edit box is gone
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Effects", 212, 1, kColourDialog));
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Edit", 163, 1, kColourWhite));
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Adjust Color", 212, 64, kColourWhite));
  // Between the bands the open menu stays.
  ed = started_editor();
  play(*ed, click(kEditMenuX, 5) + move_to(290, 5) + "wait 1\n");
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Edit", 163, 1, kColourDialog));
}

TEST_F(MenuRun, ItemUnderThePointerIsHighlightedAndTheRightButtonCloses) {
  const std::string hover = click(kEditMenuX, 5) + move_to(kEditMenuX, item_y(4)) + "wait 1\n";
  play(*ed, hover);
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Paste Under", 163, 44, kColourHighlight));
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Paste Solid", 163, 34, kColourWhite));
  ed = started_editor();
  play(*ed, hover + "down right\nwait 2\n");
  EXPECT_NE(screen_px(200, 50), kColourDialog);
}

// An item answers only with the pointer strictly inside its menu's item band: the band's own
// end columns pick nothing.
TEST_F(MenuRun, ItemBandEndsPickNothing) {
  struct Case {
    int menu_x, x;
    const char* item;  // the first item of the menu, printed at (item_x, 14)
    int item_x;
    bool highlighted;
  };
  const Case cases[] = {
      {kFileMenuX, 112, "New", 114, false},     {kFileMenuX, 113, "New", 114, true},
      {kFileMenuX, 151, "New", 114, true},      {kFileMenuX, 152, "New", 114, false},
      {kEditMenuX, 155, "Credits", 163, false}, {kEditMenuX, 156, "Credits", 163, true},
      {kEditMenuX, 256, "Credits", 163, true},  {kEditMenuX, 257, "Credits", 163, false},
      {kEffectsMenuX, 203, "Blur", 212, false}, {kEffectsMenuX, 204, "Blur", 212, true},
      {kEffectsMenuX, 313, "Blur", 212, true},  {kEffectsMenuX, 314, "Blur", 212, false},
  };
  for (const Case& c : cases) {
    ed = started_editor();
    play(*ed, click(c.menu_x, 5) + move_to(c.x, item_y(1)) + "wait 1\n");
    EXPECT_TRUE(shows_text(*ed, kDialogLayer, c.item, c.item_x, 14,
                           c.highlighted ? kColourHighlight : kColourWhite))
        << c.item << " at x " << c.x;
  }
  // A release on the band's end column closes the menu without copying.
  ed = started_editor();
  play(*ed, click(kEditMenuX, 5) + click(155, item_y(2)) + "wait 2\n");
  EXPECT_EQ(ed->st.clipboard_filled, 0);
  EXPECT_NE(screen_px(200, 50), kColourDialog);
}

TEST_F(MenuRun, PasteBeforeCopyLeavesTheFrame) {
  set_frame_px(*ed, 0, 10, 10, 33);
  play(*ed, choose(kEditMenuX, 3) + "wait 2\n");
  EXPECT_EQ(ed->st.clipboard_filled, 0);
  EXPECT_EQ(frame_pixel(*ed, 0, 10, 10), 33);
  EXPECT_EQ(frame_pixel(*ed, 0, 11, 10), 0);
  EXPECT_NE(screen_px(200, 50), kColourDialog);
}

TEST_F(MenuRun, CopyThenPasteSolidMakesTheFramesEqual) {
  // The source has empty pixels; the target has none, so every one of them must be copied.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) set_frame_px(*ed, 0, x, y, (x + y) % 3 == 0 ? 0 : x % 200 + 1);
  fill_frame(7, 9);
  play(*ed, choose(kEditMenuX, 2) + "wait 1\n");
  EXPECT_EQ(ed->st.clipboard_filled, 1);
  show_frame(7);
  play(*ed, choose(kEditMenuX, 3) + "wait 1\n");
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      ASSERT_EQ(frame_pixel(*ed, 7, x, y), frame_pixel(*ed, 0, x, y)) << x << "," << y;
  // The view shows the pasted frame at zoom 1.
  EXPECT_EQ(get_pixel(ed->gk, kUiLayer, 1 + 5, 1 + 7), frame_pixel(*ed, 0, 5, 7));
  EXPECT_EQ(get_pixel(ed->gk, kUiLayer, 1 + 1, 1 + 2), 0);
}

TEST_F(MenuRun, PasteOverAndUnderOnAHalfEmptyFrame) {
  // Clipboard: left half 20, right half empty. Frames 1 and 2: top half 30, bottom half empty.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      set_frame_px(*ed, 0, x, y, x < 50 ? 20 : 0);
      set_frame_px(*ed, 1, x, y, y < 50 ? 30 : 0);
      set_frame_px(*ed, 2, x, y, y < 50 ? 30 : 0);
    }
  play(*ed, choose(kEditMenuX, 2) + "wait 1\n");
  show_frame(1);
  play(*ed, choose(kEditMenuX, 5) + "wait 1\n");  // Paste Over
  show_frame(2);
  play(*ed, choose(kEditMenuX, 4) + "wait 1\n");  // Paste Under
  struct Quadrant {
    int x, y, over, under;
  };
  // Over: the clipboard wins where it is not empty. Under: the frame wins where it is not.
  const Quadrant quadrants[] = {
      {10, 10, 20, 30}, {80, 10, 30, 30}, {10, 80, 20, 20}, {80, 80, 0, 0}};
  for (const Quadrant& q : quadrants) {
    EXPECT_EQ(frame_pixel(*ed, 1, q.x, q.y), q.over) << q.x << "," << q.y;
    EXPECT_EQ(frame_pixel(*ed, 2, q.x, q.y), q.under) << q.x << "," << q.y;
  }
  EXPECT_EQ(frame_pixel(*ed, 0, 80, 10), 0);  // the source frame is untouched
}

TEST_F(MenuRun, InertEffectsItemsOnlyCloseTheMenu) {
  for (int item : {2, 3, 5, 6}) {  // Sharpen, Noise, Scale, Adjust Color
    ed = started_editor();
    fill_frame(0, 44);
    set_frame_px(*ed, 0, 50, 50, 0);
    const std::vector<Layer> frames(ed->gk.layers.begin() + 4, ed->gk.layers.begin() + 11);
    play(*ed, choose(kEffectsMenuX, item) + "wait 2\n");
    EXPECT_TRUE(std::equal(frames.begin(), frames.end(), ed->gk.layers.begin() + 4)) << item;
    EXPECT_NE(screen_px(250, 50), kColourDialog) << item;
  }
}

TEST_F(MenuRun, QuitBoxPressMovedOffYesDoesNothingAndNoReturns) {
  set_frame_px(*ed, 0, 3, 4, 21);
  const std::string box = choose(kFileMenuX, 5) + "wait 1\n";
  const std::string off_yes =
      move_to(115, 112) + "down left\n" + move_to(60, 60) + "up left\n" + "wait 2\n";
  EXPECT_EQ(play(*ed, box + off_yes), RunEnd::script_used_up);
  EXPECT_EQ(dialog_px(80, 80), kColourWhite);  // the box is still up
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "you want to quit?", 87, 97, kColourWhite));

  ed = started_editor();
  set_frame_px(*ed, 0, 3, 4, 21);
  EXPECT_EQ(play(*ed, box + off_yes + click(190, 112) + "wait 2\n"), RunEnd::script_used_up);
  EXPECT_TRUE(dialog_blank_in(0, 0, 319, 199));
  EXPECT_NE(screen_px(100, 100), kColourDialog);
  EXPECT_EQ(frame_pixel(*ed, 0, 3, 4), 21);

  ed = started_editor();
  EXPECT_EQ(play(*ed, box + click(115, 112) + "wait 20\n"), RunEnd::program_ended);
}

TEST_F(MenuRun, QuitBoxIgnoresKeysAndTheRightButton) {
  play(*ed, choose(kFileMenuX, 5) + "keydown 1\nkeyup 1\ntext n\nchar 27\n" + move_to(190, 112) +
                "down right\nup right\nwait 2\n");
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Are you sure", 107, 87, kColourWhite));
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "No", 183, 110, kColourHighlight));
}

TEST_F(MenuRun, WindowCloseAsksWithTheQuitBox) {
  play(*ed, "close\nwait 2\n");
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Are you sure", 107, 87, kColourWhite));
  ed = started_editor();
  EXPECT_EQ(play(*ed, "close\nwait 1\n" + click(115, 112) + "wait 20\n"), RunEnd::program_ended);
}

TEST_F(MenuRun, NewAfterYesClearsTheDocumentAndItsName) {
  const auto draw_document = [this] {
    set_frame_px(*ed, 0, 3, 4, 21);
    set_frame_px(*ed, 41, 99, 99, 22);
    ed->document_name = "BAT";
  };
  draw_document();
  play(*ed, choose(kFileMenuX, 1) + "wait 1\n");
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "to start a new file?", 74, 97, kColourWhite));
  EXPECT_EQ(frame_pixel(*ed, 0, 3, 4), 21);  // nothing happens before the answer

  ed = started_editor();
  draw_document();
  play(*ed, choose(kFileMenuX, 1) + click(115, 112) + "wait 2\n");
  EXPECT_EQ(frame_pixel(*ed, 0, 3, 4), 0);
  EXPECT_EQ(frame_pixel(*ed, 41, 99, 99), 0);
  EXPECT_EQ(get_pixel(ed->gk, kUiLayer, 4, 5), 0);  // the view shows the cleared frame
  EXPECT_EQ(ed->document_name, "");
}

TEST_F(MenuRun, CreditsStayOnBlackUntilAKey) {
  const std::string credits = choose(kEditMenuX, 1) + "wait 30\n";
  play(*ed, credits);
  EXPECT_TRUE(shows_text(*ed, kScreenLayer, "Dabwick 1.0", 104, 58, kColourWhite));
  EXPECT_TRUE(shows_text(*ed, kScreenLayer, "Special thanks to:", 87, 120, kColourWhite));
  EXPECT_EQ(screen_px(0, 0), 0);                           // no editor screen
  EXPECT_EQ(screen_px(kEditMenuX + 1, item_y(1) + 1), 0);  // no pointer
  ed = started_editor();
  play(*ed, credits + "keydown 57\nkeyup 57\nwait 2\n");
  EXPECT_EQ(screen_px(0, 0), kColourWhite);  // the canvas box: back in the editor
}

TEST_F(MenuRun, SaveOnAnUnnamedDocumentAsksForANameThenSavesAtOnce) {
  play(*ed, choose(kFileMenuX, 3) + "wait 1\n");
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Files:", 45, 54, kColourWhite));

  ed = started_editor();
  play(*ed, choose(kFileMenuX, 3) + "text bat\nchar 13\nwait 6\n");
  EXPECT_EQ(ed->document_name, "BAT");
  ASSERT_TRUE(std::filesystem::exists("BAT.kve"));
  std::filesystem::remove("BAT.kve");
  play(*ed, choose(kFileMenuX, 3) + "wait 2\n");
  EXPECT_TRUE(std::filesystem::exists("BAT.kve"));  // written without the browser
  EXPECT_TRUE(dialog_blank_in(41, 40, 278, 164));
}

TEST_F(MenuRun, FailedSaveIsReportedAndKeepsTheName) {
  ed->document_name = ".KVE";  // nothing before the dot: there is no folder to save in
  play(*ed, choose(kFileMenuX, 3) + "wait 1\n");
  // The notice (40, 75)-(280, 130) with its reason; lines centred on x 160, 8 pixels a letter.
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Could not save", 160 - 56, 80, kColourWhite));
  EXPECT_TRUE(
      shows_text(*ed, kDialogLayer, "no name before the \".\"", 160 - 88, 89, kColourWhite));
  EXPECT_EQ(dialog_px(40, 75), kColourWhite);
  EXPECT_EQ(dialog_px(280, 130), kColourWhite);
  EXPECT_EQ(dialog_px(100, 120), kColourDialog);
  ed = started_editor();
  ed->document_name = ".KVE";
  play(*ed, choose(kFileMenuX, 3) + click(150, 112) + "wait 2\n");
  EXPECT_TRUE(dialog_blank_in(0, 0, 319, 199));
  EXPECT_EQ(ed->document_name, ".KVE");
}

}  // namespace

// A floating selection belongs to the document New replaces: it goes with it, and the editor is
// back on frame 0 without a selection (the floating cell empty, draw mode 0).
TEST_F(MenuRun, NewDropsAFloatingSelection) {
  fill_frame(3, 21);
  show_frame(3);
  const std::string select_tool = click(116, 27);
  const std::string drag = move_to(11, 11) + "down left\n" + move_to(30, 20) + "up left\nwait 2\n";
  play(*ed, select_tool + drag);
  ASSERT_EQ(ed->st.selection_active, 1);
  ASSERT_EQ(ed->st.current_frame, kFloatingCell);
  play(*ed, choose(kFileMenuX, 1) + click(115, 112) + "wait 2\n");
  EXPECT_EQ(ed->st.selection_active, 0);
  EXPECT_EQ(ed->st.current_frame, 0);
  EXPECT_EQ(ed->st.draw_mode, DrawMode::Anywhere);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(frame_pixel(*ed, kFloatingCell, x, y), 0);
  EXPECT_EQ(frame_pixel(*ed, 3, 15, 15), 0);  // the frame itself was cleared by New
}
