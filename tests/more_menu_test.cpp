// The "More" menu of the spare button and the key list, run through the real main loop from
// scripts: where the menu stands, which press opens it, how a row is chosen, and that every row
// runs the very command its key runs.
#include <gtest/gtest.h>

#include <string>

#include "menu_script.h"
#include "shell/key_list.h"
#include "shell/more_menu_entries.h"
#include "support.h"

namespace {

constexpr int kEsc = 1, kF1 = 59;

std::string key(int code) {
  return "keydown " + std::to_string(code) + "\nkeyup " + std::to_string(code) + "\n";
}

// The box as the rows lay it out: on the spare button's bottom edge (y 195), from x 21, rows of
// 10 pixels with the text 3 pixels inside, as wide as the longest label (with room for " *"
// after a label whose row marks an aid on) and key with two blanks between them. Rows that do
// not fit at 10 pixels between y 11 and 195 share the height, 9 pixels at least.
struct MenuBox {
  int x1 = 21, y1 = 0, x2 = 0, y2 = 195;
};
int row_height() {
  const int rows = static_cast<int>(more_menu_entries().size());
  return std::clamp((195 - 11 - 2) / rows, 9, 10);
}
MenuBox expected_box() {
  size_t label = 0, keys = 0;
  for (const MoreEntry& e : more_menu_entries()) {
    label = std::max(label, std::string(e.label).size() + (e.on != nullptr ? 2 : 0));
    keys = std::max(keys, std::string(e.key_text).size());
  }
  MenuBox b;
  b.y1 = 195 - (row_height() * static_cast<int>(more_menu_entries().size()) + 2);
  b.x2 = 21 + 6 + 8 * static_cast<int>(label + 2 + keys);
  return b;
}
int row_text_y(int row) { return expected_box().y1 + 3 + row_height() * row; }
int row_middle_y(int row) { return row_text_y(row) + 4; }

const std::string kOpenMore = click(15, 190) + "wait 1\n";

class MoreMenu : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();
  int dialog_px(int x, int y) const { return get_pixel(ed->gk, kDialogLayer, x, y); }
  int screen_px(int x, int y) const { return get_pixel(ed->gk, kScreenLayer, x, y); }
  bool key_list_shown() const {
    return shows_text(*ed, kDialogLayer, "Keys", 10, 9, kColourHighlight) &&
           get_pixel(ed->gk, kScreenLayer, 315, 195) == kColourWhite;
  }
};

TEST_F(MoreMenu, TheSpareButtonOpensTheBoxOfRowsLikeTheMenuBar) {
  const MenuBox b = expected_box();
  play(*ed, kOpenMore + move_to(b.x1 + 5, row_middle_y(0)) + "wait 1\n");
  EXPECT_EQ(screen_px(b.x1, b.y1), kColourWhite);
  EXPECT_EQ(screen_px(b.x2, b.y2), kColourWhite);
  EXPECT_EQ(screen_px(b.x1 + 1, b.y2 - 1), kColourDialog);
  EXPECT_EQ(screen_px(b.x2 + 1, b.y2), get_pixel(ed->gk, kUiLayer, b.x2 + 1, b.y2));
  const auto entries = more_menu_entries();
  // The row under the pointer is lit, the others are white; the key stands at the right.
  EXPECT_TRUE(
      shows_text(*ed, kDialogLayer, entries[0].label, b.x1 + 3, row_text_y(0), kColourHighlight));
  const std::string last_key = entries.back().key_text;
  const int last = static_cast<int>(entries.size()) - 1;
  if (last > 0) {
    EXPECT_TRUE(shows_text(*ed, kDialogLayer, entries.back().label, b.x1 + 3, row_text_y(last),
                           kColourWhite));
  }
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, last_key,
                         b.x2 - 3 - 8 * static_cast<int>(last_key.size()) + 1, row_text_y(last),
                         last > 0 ? kColourWhite : kColourHighlight));
}

// The spare button's zone is 10 < x < 20, 185 < y < 195: one case inside and one outside
// each edge.
TEST_F(MoreMenu, OnlyAPressInsideTheSpareButtonOpensIt) {
  struct Case {
    int x, y;
    bool opens;
  };
  const Case cases[] = {{10, 190, false}, {11, 190, true}, {19, 190, true}, {20, 190, false},
                        {15, 185, false}, {15, 186, true}, {15, 194, true}, {15, 195, false}};
  const MenuBox b = expected_box();
  for (const Case& c : cases) {
    ed = started_editor();
    play(*ed, click(c.x, c.y) + "wait 1\n");
    EXPECT_EQ(screen_px(b.x2, b.y2) == kColourWhite && dialog_px(b.x2, b.y2) == kColourWhite,
              c.opens)
        << c.x << "," << c.y;
  }
}

TEST_F(MoreMenu, ARightClickOrAReleaseAwayFromTheRowsClosesItDoingNothing) {
  const MenuBox b = expected_box();
  play(*ed, kOpenMore + move_to(b.x1 + 5, row_middle_y(0)) + "down right\nwait 2\nup right\n" +
                "wait 2\n");
  EXPECT_NE(screen_px(b.x2, b.y2), kColourWhite);
  EXPECT_FALSE(key_list_shown());
  // Closed by a right press over the play button, the menu does not start play: the press ends
  // with the menu (play would leave frame 1 shown when the last frame is painted).
  ed = started_editor();
  set_frame_px(*ed, 1, 5, 5, 40);
  play(*ed, kOpenMore + move_to(13, 115) + "down right\nwait 3\nup right\nwait 3\n");
  EXPECT_EQ(ed->press.press_zone, 0);
  EXPECT_NE(screen_px(b.x2, b.y2), kColourWhite);
  ed = started_editor();
  play(*ed, kOpenMore + click(200, 150) + "wait 2\n");
  EXPECT_NE(screen_px(b.x2, b.y2), kColourWhite);
  EXPECT_FALSE(key_list_shown());
  EXPECT_EQ(ed->st.current_colour, 47);
}

// Every row runs what its key runs: the same frames, boxes, view and state afterwards. Esc, as
// a keyboard gives it (the key and its character), closes whatever screen a command leaves open
// (and does nothing on the main screen).
TEST_F(MoreMenu, EveryRowRunsTheCommandOfItsKey) {
  const auto entries = more_menu_entries();
  const std::string settle =
      "wait 2\nkeydown 1\nchar 27\nkeyup 1\nwait 2\n" + move_to(200, 150) + "wait 2\n";
  for (size_t row = 0; row < entries.size(); ++row) {
    if (entries[row].scan_code == 0) continue;
    auto by_menu = started_editor();
    auto by_key = started_editor();
    for (Editor* e : {by_menu.get(), by_key.get()}) {
      for (int y = 10; y < 60; ++y)
        for (int x = 5; x < 40; ++x) set_frame_px(*e, 0, x, y, 40 + x % 7);
      e->data.boxes[kHitBox1][0] = {3, 4, 20, 30, 5};
    }
    play(*by_menu, kOpenMore + click(30, row_middle_y(static_cast<int>(row))) + settle);
    play(*by_key, key(entries[row].scan_code) + settle);
    for (int layer : {0, 2, 4})
      EXPECT_EQ(by_menu->gk.layers[layer], by_key->gk.layers[layer])
          << entries[row].label << ", layer " << layer;
    EXPECT_EQ(by_menu->data.boxes[kHitBox1][0].x0, by_key->data.boxes[kHitBox1][0].x0);
    EXPECT_EQ(by_menu->st.current_colour, by_key->st.current_colour);
    EXPECT_EQ(by_menu->history.position, by_key->history.position) << entries[row].label;
  }
}

// A row that switches an aid shows "*" a blank after its label while the aid is on.
TEST_F(MoreMenu, ARowMarksItsAidWhileItIsOn) {
  const auto entries = more_menu_entries();
  const MenuBox b = expected_box();
  for (const char* label : {"Boxes on canvas", "Mirrored painting"}) {
    SCOPED_TRACE(label);
    int row = -1;
    for (size_t i = 0; i < entries.size(); ++i)
      if (std::string(entries[i].label) == label) row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    const MoreEntry& e = entries[static_cast<size_t>(row)];
    const int mark_x = b.x1 + 3 + 8 * static_cast<int>(std::string(label).size()) + 8;
    ed = started_editor();
    play(*ed, kOpenMore + move_to(200, 100) + "wait 1\n");
    EXPECT_FALSE(shows_text(*ed, kDialogLayer, "*", mark_x, row_text_y(row), kColourWhite));
    ed = started_editor();
    play(*ed, key(e.scan_code) + kOpenMore + move_to(200, 100) + "wait 1\n");
    EXPECT_TRUE(shows_text(*ed, kDialogLayer, "*", mark_x, row_text_y(row), kColourWhite));
    EXPECT_TRUE(shows_text(*ed, kDialogLayer, label, b.x1 + 3, row_text_y(row), kColourWhite));
  }
}

TEST_F(MoreMenu, F1ShowsTheKeysPageByPage) {
  const std::vector<KeyLine> lines = key_list_lines();
  ASSERT_GT(lines.size(), 16u);  // two pages at least, so the paging is tried
  play(*ed, key(kF1) + "wait 1\n");
  ASSERT_TRUE(key_list_shown());
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, lines[0].key, 10, 22, kColourHighlight));
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, lines[0].what, 114, 22, kColourWhite));
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, lines[15].what, 114, 172, kColourWhite));
  // A click shows the next page, which starts at line 16. (Each play is a run of its own: the
  // list ends with the script, so a later page is reached by one longer script.)
  const std::string second_page = key(kF1) + "wait 1\n" + click(200, 100) + "wait 1\n";
  ed = started_editor();
  play(*ed, second_page);
  ASSERT_TRUE(key_list_shown());
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, lines[16].what, 114, 22, kColourWhite));
  // Esc closes; the click that turned the page reached nothing below.
  ed = started_editor();
  play(*ed, second_page + key(kEsc) + "wait 1\n");
  EXPECT_FALSE(key_list_shown());
  EXPECT_EQ(ed->history.position, 0u);
  EXPECT_EQ(ed->st.current_colour, 47);
}

TEST_F(MoreMenu, TheKeyListNamesEveryRowOfTheMenuWithItsKey) {
  const std::vector<KeyLine> lines = key_list_lines();
  for (const MoreEntry& e : more_menu_entries()) {
    bool found = false;
    for (const KeyLine& l : lines) found = found || (l.what == e.label && l.key == e.key_text);
    EXPECT_TRUE(found) << e.label;
  }
  // Each line fits its box: keys 12 characters before the text column, texts 25 to the edge.
  for (const KeyLine& l : lines) {
    EXPECT_LE(l.key.size(), 12u) << l.key;
    EXPECT_LE(l.what.size(), 25u) << l.what;
  }
}

TEST_F(MoreMenu, TheLastPageClosesOnAClickAndTheRightButtonClosesAtOnce) {
  const int pages = (static_cast<int>(key_list_lines().size()) + 15) / 16;
  std::string script = key(kF1) + "wait 1\n";
  for (int p = 1; p < pages; ++p) script += click(200, 100) + "wait 1\n";
  play(*ed, script);
  EXPECT_TRUE(key_list_shown());
  ed = started_editor();
  play(*ed, script + click(200, 100) + "wait 1\n");
  EXPECT_FALSE(key_list_shown());
  ed = started_editor();
  play(*ed, key(kF1) + "wait 1\n" + move_to(200, 100) + "down right\nup right\nwait 1\n");
  EXPECT_FALSE(key_list_shown());
}

}  // namespace
