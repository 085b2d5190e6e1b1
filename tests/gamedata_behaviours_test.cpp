#include <gtest/gtest.h>

#include <vector>

#include "gamedata/behaviours.h"
#include "support.h"
#include "tools_loop.h"

namespace {

constexpr int kKey3 = 4, kKey4 = 5, kKey5 = 6, kKey7 = 8, kKey0 = 11, kKey1 = 2, kKey2 = 3,
              kKey9 = 10;
constexpr int kMinus = 12, kEquals = 13, kEnter = 28, kEsc = 1, kKeypadMinus = 74, kKeypadPlus = 78;

// Text positions of the panel: behaviour row p at y 10p + 18, step row p at y 10p + 107.
int row_y(int p) { return 10 * p + 18; }
int step_y(int p) { return 10 * p + 107; }

class GamedataBehaviours : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();
  QueueBackend q;

  void SetUp() override {
    ed->gk.backend = &q;
    ed->st.current_tool = Tool::Behaviours;
    draw_behaviours_panel(*ed);
  }
  // The main loop's side of a press: the pointer sampled, the zone latched, its handler run.
  void press(int zone, int x, int y) {
    ed->st.pointer_x = ed->gk.input.mouse_x = x;
    ed->st.pointer_y = ed->gk.input.mouse_y = y;
    ed->gk.input.left = true;
    ed->press.press_zone = zone;
    behaviour_zone_press(*ed, zone);
  }
  void hold(int zone, int x, int y, int passes) {
    for (int i = 0; i < passes; ++i) press(zone, x, y);
  }
  // Opens the field under (x, y), releases the button, types the keys and ends with `last`.
  void edit(int zone, int x, int y, const std::vector<int>& keys, int last = kEnter) {
    q.left(false);
    for (int k : keys) {
      q.key(k, true);
      q.key(k, false);
    }
    q.key(last, true);
    q.key(last, false);
    q.wait(2);
    press(zone, x, y);
    ed->gk.input.left = false;
  }
  bool shows(const std::string& text, int x, int y) const {
    return shows_text(*ed, kUiLayer, text, x, y, kColourWhite);
  }
  bool shows_icon(int slot, int x, int y) const {
    const SpriteBuffer& icon = ed->bitmaps.panel_state_icons[slot];
    const int w = sprite_width(icon), h = sprite_height(icon);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        const int v = sprite_pixels(icon)[r * w + c];
        if (v != 0 && get_pixel(ed->gk, kUiLayer, x + c, y + r) != v) return false;
      }
    return true;
  }
  void use_rows(int count) {
    for (int b = 1; b <= count; ++b) ed->data.behaviour_text_a[b] = "walk";
  }
  void set_steps(int count) {
    for (int k = 1; k <= count; ++k) ed->data.step_frame[k][1] = 0;
  }
};

TEST_F(GamedataBehaviours, EmptyDocumentShowsOneRowAndOneStep) {
  EXPECT_EQ(ed->st.behaviour_count, 0);
  EXPECT_TRUE(shows("Behaviors:  Follow:", 140, 15));
  EXPECT_TRUE(shows("1", 142, row_y(1)));
  EXPECT_TRUE(shows_icon(1, 162, row_y(1)));  // A1: no first text
  EXPECT_TRUE(shows_icon(3, 172, row_y(1)));  // B1: no second text
  EXPECT_TRUE(shows("--,--,--", 236, row_y(1)));
  EXPECT_EQ(get_pixel(ed->gk, kUiLayer, 141, row_y(1)), 89) << "current behaviour highlighted";
  EXPECT_TRUE(shows("  ", 142, row_y(2))) << "no second row";
  EXPECT_TRUE(shows("Frame/Move:", 140, 105));
  EXPECT_TRUE(shows("1", 142, step_y(1)));
  EXPECT_TRUE(shows("--,--,--", 162, step_y(1)));
  EXPECT_TRUE(shows(" ", 142, step_y(2))) << "no second step";
  EXPECT_EQ(ed->data.behaviour_step_count[1], 0);
}

TEST_F(GamedataBehaviours, FrameTypedIntoTheFirstStepStartsABehaviour) {
  edit(17, 170, 120, {kKey5});
  EXPECT_EQ(ed->data.step_frame[1][1], 5);
  EXPECT_EQ(ed->st.behaviour_count, 1);
  EXPECT_EQ(ed->data.behaviour_step_count[1], 1);
  EXPECT_TRUE(shows(" 5, 0, 0", 162, step_y(1)));
  EXPECT_TRUE(shows("2", 142, step_y(2)));
  EXPECT_TRUE(shows("--,--,--", 162, step_y(2)));
  EXPECT_TRUE(shows("2", 142, row_y(2)));
  EXPECT_TRUE(shows("--,--,--", 236, row_y(2)));
  EXPECT_EQ(ed->press.press_zone, 0) << "the edit releases the zone";
}

TEST_F(GamedataBehaviours, CommitKeepsOnlyValuesInRange) {
  ed->st.name_list_count = 1;
  ed->data.name_list[1] = "HitPts";
  ed->data.step_frame[1][1] = 7;
  ed->data.behaviour_follow[0][1] = 4;
  ed->data.named_values[1] = 6;
  draw_behaviours_panel(*ed);
  struct Case {
    int zone, x, y;
    std::vector<int> keys;
    int last;
  };
  // Frames end at 41, follow numbers and named values at 19; Esc keeps the old value as well.
  const Case rejected[] = {{17, 170, 120, {kKey4, kKey2}, kEnter},
                           {24, 240, 30, {kKey2, kKey0}, kEnter},
                           {19, 305, 120, {kKey2, kKey0}, kEnter},
                           {17, 170, 120, {kKey3}, kEsc}};
  for (const Case& c : rejected) edit(c.zone, c.x, c.y, c.keys, c.last);
  EXPECT_EQ(ed->data.step_frame[1][1], 7);
  EXPECT_EQ(ed->data.behaviour_follow[0][1], 4);
  EXPECT_EQ(ed->data.named_values[1], 6);
  EXPECT_TRUE(shows(" 7, 0, 0", 162, step_y(1)));
  EXPECT_TRUE(shows(" 4,--,--", 236, row_y(1)));
  EXPECT_TRUE(shows("HitPts", 246, 117));
  EXPECT_TRUE(shows(" 6", 301, 117));

  const Case accepted[] = {{17, 170, 120, {kKey4, kKey1}, kEnter},
                           {24, 240, 30, {kKey0}, kEnter},
                           {24, 265, 30, {kKey1, kKey9}, kEnter},
                           {19, 305, 120, {kKey1, kKey9}, kEnter}};
  for (const Case& c : accepted) edit(c.zone, c.x, c.y, c.keys, c.last);
  EXPECT_EQ(ed->data.step_frame[1][1], 41);
  EXPECT_EQ(ed->data.behaviour_follow[0][1], 0);
  EXPECT_EQ(ed->data.behaviour_follow[1][1], 19);
  EXPECT_EQ(ed->data.named_values[1], 19);
  EXPECT_TRUE(shows("--,19,--", 236, row_y(1))) << "a follow number 0 shows as dashes";
}

TEST_F(GamedataBehaviours, NamedValueRowsDoNotDependOnTheNameList) {
  // The game reads all ten named values; the row of the field is (y - 105) \ 10 whatever the
  // name list holds.
  ed->st.name_list_count = 1;
  ed->data.name_list[1] = "HitPts";
  draw_behaviours_panel(*ed);
  edit(19, 305, 140, {kKey7});  // row 3
  EXPECT_EQ(ed->data.named_values[3], 7);
  edit(19, 305, 195, {kKey1, kKey2});  // row 9, the lowest the zone reaches
  EXPECT_EQ(ed->data.named_values[9], 12);
  ed->st.name_list_count = 0;
  edit(19, 305, 120, {kKey5});  // row 1 with no names at all
  EXPECT_EQ(ed->data.named_values[1], 5);
}

TEST_F(GamedataBehaviours, SignKeysOfTheMoveFields) {
  ed->data.step_frame[1][1] = 2;
  draw_behaviours_panel(*ed);
  struct Case {
    std::vector<int> keys;
    int move;
  };
  const Case cases[] = {{{kMinus, kKey3}, -3},
                        {{kKey3, kMinus}, -3},
                        {{kKey3, kMinus, kEquals}, 3},
                        {{kKeypadMinus, kKey5}, -5},
                        {{kKey5, kKeypadMinus, kKeypadPlus}, 5},
                        {{kMinus}, 0}};
  for (const Case& c : cases) {
    ed->data.step_move_a[1][1] = 99;
    edit(17, 190, 120, c.keys);
    EXPECT_EQ(ed->data.step_move_a[1][1], c.move);
  }
  edit(17, 215, 120, {kMinus, kKey4});
  EXPECT_EQ(ed->data.step_move_b[1][1], -4);
  EXPECT_TRUE(shows(" 2, 0,-4", 162, step_y(1)));
}

TEST_F(GamedataBehaviours, ClickElsewhereCommitsOrDropsTheField) {
  // A left press after the release ends the edit: it keeps digits, and drops an empty field.
  q.left(false);
  q.key(kKey3, true);
  q.key(kKey3, false);
  q.left(true);
  q.wait(2);
  press(17, 170, 120);
  EXPECT_EQ(ed->data.step_frame[1][1], 3);

  q.left(false);
  q.left(true);
  q.wait(2);
  press(17, 190, 120);
  EXPECT_EQ(ed->data.step_move_a[1][1], 0);
}

TEST_F(GamedataBehaviours, FieldTextIsPrintedAfterEachPassCompose) {
  // A pass of the field shows the screen first and prints the field text after it, so the
  // first screen of an edit is the panel as it was and the blanks appear on the next one.
  int first = -1, second = -1;
  q.changes.push_back([&](FrameInput&) { first = get_pixel(ed->gk, kScreenLayer, 235, 28); });
  q.changes.push_back([&](FrameInput& in) {
    second = get_pixel(ed->gk, kScreenLayer, 235, 28);
    in.keys[kEsc] = true;
  });
  q.wait(2);
  press(24, 240, 30);  // the first Follow field of row 1, printed at (235, 28)
  EXPECT_EQ(first, 89) << "the highlight bar of the current row";
  EXPECT_EQ(second, 0) << "the field's blanks on their solid background";
}

TEST_F(GamedataBehaviours, FieldKeysAreReadAfterTheScreenIsShown) {
  // A pass reads the button, shows the screen and then takes the keys: a digit that goes down
  // on the frame after the ending click still enters the field before the click commits it.
  ed->data.behaviour_follow[0][1] = 4;
  draw_behaviours_panel(*ed);
  q.left(false);
  q.left(true);
  q.key(kKey5, true);
  press(24, 240, 30);
  ed->gk.input.left = false;
  EXPECT_EQ(ed->data.behaviour_follow[0][1], 5);
}

TEST_F(GamedataBehaviours, RowSelection) {
  use_rows(2);
  draw_behaviours_panel(*ed);
  ASSERT_EQ(ed->st.behaviour_count, 2);
  press(18, 150, row_y(3) + 3);  // row 3, the new row
  EXPECT_EQ(ed->st.current_behaviour, 3);
  press(18, 150, row_y(4) + 3);  // row 4: more than one below the counted rows
  EXPECT_EQ(ed->st.current_behaviour, 3);
  press(24, 302, row_y(4) + 3);  // but the follow area at that height selects it
  EXPECT_EQ(ed->st.current_behaviour, 4);
}

// A press on a row follows the pointer while held. Shown row p takes y = 10p + 15 .. 10p + 24,
// so the first starts at y = 25; above it (y - 15) / 10, truncated toward zero, gives p = 0 for
// y = 6 .. 24 and p = -1 for y = 0 .. 5. Dragged there, the press keeps the first shown row:
// row 1 unscrolled, row 2 with the list scrolled by one, never a row the list does not show
// (rows 0 and -1 would leave no row highlighted and no steps to edit).
TEST(GamedataBehavioursLoop, RowPressDraggedAboveTheListKeepsTheFirstShownRow) {
  const struct {
    int scroll, y, row;
  } cases[] = {
      {0, 25, 1},  // just inside the top
      {0, 24, 1},  // just outside
      {0, 0, 1},   // at the screen's top
      {1, 25, 2}, {1, 24, 2}, {1, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scroll " << c.scroll << ", y " << c.y);
    DrivenEditor s;
    for (int b = 1; b <= 7; ++b) s.ed->data.behaviour_text_a[b] = "walk";
    s.click(116, 17 + 10 * 4);  // the behaviours tool
    if (c.scroll == 1) {        // seven counted rows scroll by one at most
      s.q.mouse(314, 95);
      s.q.left(true);
      s.q.wait(30);
      s.q.left(false);
    }
    s.q.mouse(150, row_y(3) + 3);
    s.q.left(true);
    s.q.mouse(150, c.y);
    s.then([&s, c] {
      EXPECT_EQ(s.ed->st.behaviour_list_scroll, c.scroll);
      EXPECT_EQ(s.ed->st.current_behaviour, c.row);
      // The highlight bar right of the follow numbers marks shown row p = row - scroll.
      const int p = c.row - c.scroll;
      EXPECT_EQ(get_pixel(s.ed->gk, kUiLayer, 305, 10 * p + 20), 89);
    });
    s.q.left(false);
    s.run();
  }
}

TEST_F(GamedataBehaviours, ScrollArrowsNeedSevenCountedRowsAndTenPasses) {
  // Seven rows are visible; only with seven counted the new row lies below the list.
  use_rows(6);
  draw_behaviours_panel(*ed);
  hold(21, 314, 95, 30);
  EXPECT_EQ(ed->st.behaviour_list_scroll, 0);
  use_rows(7);
  draw_behaviours_panel(*ed);
  ASSERT_EQ(ed->st.behaviour_count, 7);
  hold(21, 300, 95, 10);
  EXPECT_EQ(ed->arrow_repeat, 0) << "nothing counts with the pointer off the arrow";
  hold(21, 314, 95, 9);
  EXPECT_EQ(ed->st.behaviour_list_scroll, 0);
  hold(21, 314, 95, 1);
  EXPECT_EQ(ed->st.behaviour_list_scroll, 1);
  EXPECT_TRUE(shows("8", 142, row_y(7)));
  hold(21, 314, 95, 10);
  EXPECT_EQ(ed->st.behaviour_list_scroll, 1) << "the end of the list";

  // The four arrows share one counter: nine passes on one and one on another make a step.
  set_steps(7);
  draw_behaviours_panel(*ed);
  ASSERT_EQ(ed->data.behaviour_step_count[1], 7);
  ed->st.current_behaviour = 1;
  hold(20, 314, 30, 9);
  hold(23, 235, 190, 1);
  EXPECT_EQ(ed->st.step_list_scroll, 1);
  EXPECT_EQ(ed->st.behaviour_list_scroll, 1);
  hold(22, 235, 120, 10);
  EXPECT_EQ(ed->st.step_list_scroll, 0);
}

TEST_F(GamedataBehaviours, NoRowBeyondNineteenNoStepBeyondThirty) {
  use_rows(20);
  for (int k = 1; k <= 30; ++k) ed->data.step_frame[k][19] = 1;
  ed->st.behaviour_count = 18;
  ed->data.behaviour_step_count[19] = 29;
  ed->st.current_behaviour = 19;
  ed->st.behaviour_list_scroll = 13;
  ed->st.step_list_scroll = 23;
  draw_behaviours_panel(*ed);
  EXPECT_EQ(ed->st.behaviour_count, 19);
  EXPECT_EQ(ed->data.behaviour_step_count[19], 30);
  EXPECT_TRUE(shows("19", 142, row_y(6)));
  EXPECT_TRUE(shows("  ", 142, row_y(7))) << "row 20 is not offered";
  EXPECT_TRUE(shows("30", 142, step_y(7)));
  EXPECT_TRUE(shows("  ", 142, step_y(8))) << "step 31 is not offered";
  // No field opens there: a field's loop would run into the end of the empty input queue.
  EXPECT_NO_THROW(press(17, 170, step_y(8) + 3));
  EXPECT_NO_THROW(press(24, 240, row_y(7) + 3));
  press(18, 150, row_y(7) + 3);
  EXPECT_EQ(ed->st.current_behaviour, 19);
}

}  // namespace
