// The shared editor state: what the document reset clears, what it leaves, and the frame
// number it shows.
#include <gtest/gtest.h>

#include "core/editor.h"

namespace {

// The 8 x 8 cell at (x, y) of the UI page shows `ch` in colour 15 on an opaque background.
void expect_glyph(const Editor& ed, int x, int y, unsigned char ch) {
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      const bool set = kFont8x8[ch][r] & (0x80 >> c);
      EXPECT_EQ(ed.gk.layers[kUiLayer][(y + r) * kScreenWidth + x + c], set ? 15 : 0)
          << "'" << ch << "' at " << x + c << "," << y + r;
    }
}

}  // namespace

// After New the number shows frame 0, even when the frame shown before had two digits.
TEST(AuditEditorState, ResetShowsFrameZeroOverATwoDigitNumber) {
  Editor ed;
  draw_text(ed.gk, kUiLayer, "41", 90, 112, kColourWhite);
  document_reset(ed);
  expect_glyph(ed, 90, 112, '0');
  expect_glyph(ed, 98, 112, ' ');
  expect_glyph(ed, 39, 112, 'F');
  EXPECT_EQ(ed.gk.text_style & 1, 0);  // the background is off again
}

TEST(AuditEditorState, ResetClearsTheDocumentAndLeavesTheRest) {
  Editor ed;
  GameData& d = ed.data;
  for (int layer = 4; layer <= 12; ++layer) ed.gk.layers[layer].fill(7);
  d.boxes[kHitBox2][41] = {1, 2, 3, 4, 5};
  ed.st.current_frame = 17;
  ed.st.behaviour_list_scroll = 3;
  ed.st.behaviour_count = 20;
  ed.st.current_behaviour = 6;
  ed.st.step_list_scroll = 4;
  ed.st.current_tool = Tool::Shapes;
  ed.st.zoom = 3;
  d.behaviour_text_a[20] = "Walk";
  d.behaviour_text_b[0] = "X";
  d.behaviour_extra[3][20] = 9;
  d.behaviour_step_count[20] = 30;
  d.step_frame[30][20] = 5;
  d.step_move_a[0][0] = 2;
  d.step_move_b[30][20] = -2;
  d.behaviour_follow[2][19] = 8;
  d.named_values[0] = 4;
  d.named_values[10] = 4;
  d.name_list[1] = "Speed";

  document_reset(ed);

  for (int layer = 4; layer <= 10; ++layer)
    for (uint8_t v : ed.gk.layers[layer]) ASSERT_EQ(v, 0) << "layer " << layer;
  for (int layer = 11; layer <= 12; ++layer)
    for (uint8_t v : ed.gk.layers[layer]) ASSERT_EQ(v, 7) << "work cells kept, layer " << layer;
  EXPECT_EQ(d.boxes[kHitBox2][41].value, 0);
  EXPECT_EQ(d.boxes[kHitBox2][41].x1, 0);
  EXPECT_EQ(ed.st.current_frame, 0);
  EXPECT_EQ(ed.st.behaviour_list_scroll, 0);
  EXPECT_EQ(ed.st.behaviour_count, 0);
  EXPECT_EQ(d.behaviour_text_a[20], "");
  EXPECT_EQ(d.behaviour_text_b[0], "");
  EXPECT_EQ(d.behaviour_extra[3][20], 0);
  EXPECT_EQ(d.behaviour_step_count[20], 0);
  EXPECT_EQ(d.step_frame[30][20], -1);
  EXPECT_EQ(d.step_frame[0][0], -1);
  EXPECT_EQ(d.step_move_a[0][0], 0);
  EXPECT_EQ(d.step_move_b[30][20], 0);
  EXPECT_EQ(d.named_values[10], 0);
  // Left as they are.
  EXPECT_EQ(d.named_values[0], 4);
  EXPECT_EQ(d.behaviour_follow[2][19], 8);
  EXPECT_EQ(d.name_list[1], "Speed");
  EXPECT_EQ(ed.st.current_behaviour, 6);
  EXPECT_EQ(ed.st.step_list_scroll, 4);
  EXPECT_EQ(ed.st.current_tool, Tool::Shapes);
  EXPECT_EQ(ed.st.zoom, 3);
}
