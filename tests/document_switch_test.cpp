// Replacing the document (Open) while a selection floats or another frame is shown: the editor
// comes back on frame 0 of the loaded enemy, without the old floating pixels, and says so.
#include <gtest/gtest.h>

#include "core/view.h"
#include "files/enemy_file.h"
#include "menu_script.h"
#include "shell/canvas_view.h"
#include "support.h"

TEST(DocumentSwitch, OpenDropsTheFloatingSelectionAndShowsFrameZero) {
  ScratchDir dir;
  auto ed = started_editor();
  set_frame_px(*ed, 0, 5, 5, 40);
  ed->document_name = "BAT";
  ASSERT_TRUE(save_document(*ed).ok);

  // Frame 7 with a rectangle selection floating over it.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) set_frame_px(*ed, 7, x, y, 21);
  ed->st.current_frame = 7;
  show_frame_number(*ed, 7);
  play(*ed,
       click(116, 27) + move_to(11, 11) + "down left\n" + move_to(30, 20) + "up left\nwait 2\n");
  ASSERT_EQ(ed->st.current_frame, kFloatingCell);

  ed->document_name = "BAT";
  ASSERT_TRUE(load_document(*ed).ok);
  EXPECT_EQ(ed->st.selection_active, 0);
  EXPECT_EQ(ed->st.current_frame, 0);
  EXPECT_EQ(ed->st.underlying_frame, 0);
  EXPECT_EQ(ed->st.draw_mode, DrawMode::Anywhere);
  EXPECT_EQ(frame_pixel(*ed, kFloatingCell, 15, 15), 0);
  EXPECT_EQ(frame_pixel(*ed, 0, 5, 5), 40);
  EXPECT_TRUE(shows_text(*ed, kUiLayer, "0 ", 90, 112, kColourWhite));
  EXPECT_EQ(get_pixel(ed->gk, kUiLayer, 6, 6), 40);  // the view shows frame 0 at zoom 1
}

// Open replaces the document, not the view of it: the step list keeps its scroll, so the panel
// of a behaviour of nine steps scrolled down twice shows steps 3 to 10 (10 being the empty row
// for a new step) after the enemy is opened again.
TEST(DocumentSwitch, OpenKeepsTheStepListScrolled) {
  ScratchDir dir;
  auto ed = started_editor();
  set_frame_px(*ed, 0, 5, 5, 40);
  ed->st.behaviour_count = 1;
  ed->data.behaviour_step_count[1] = 9;
  for (int k = 1; k <= 9; ++k) ed->data.step_frame[k][1] = 0;
  ed->document_name = "BAT";
  ASSERT_TRUE(save_document(*ed).ok);

  play(*ed, click(116, 57));  // the behaviours tool
  ASSERT_EQ(ed->st.current_tool, Tool::Behaviours);
  ed->st.step_list_scroll = 2;
  std::string open = choose(kFileMenuX, 2);
  for (unsigned char c : std::string("bat\r")) open += "char " + std::to_string(c) + "\n";
  play(*ed, open + "wait 8\n");
  EXPECT_EQ(ed->st.step_list_scroll, 2);
  EXPECT_TRUE(shows_text(*ed, kUiLayer, "3", 142, 117, kColourWhite));
  EXPECT_TRUE(shows_text(*ed, kUiLayer, "10", 142, 187, kColourWhite));
}
