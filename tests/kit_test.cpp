// The animator's kit through the whole program, headless, on enemies saved beforehand: the onion
// skin, the checks of the empty pixels, the grid, flip, the eyedropper, the fill tool, and the
// view's choices kept in view.ini. Expected pixels come from the palette file, the cell layout
// and the view's stretching rule; expected bytes from the enemy file's line layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/cells.h"
#include "files/document_commands.h"
#include "kit_support.h"
#include "menu_script.h"
#include "platform/config_files.h"
#include "shell/program.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

using namespace kit_support;

TEST_F(Kit, OnionSkinShowsTheNeighboursDarkenedWhereTheFrameIsEmpty) {
  paint(0, 10, 10, 19, 19, 40);
  paint(0, 60, 60, 69, 69, 50);
  paint(1, 5, 5, 5, 5, 44);
  paint(1, 12, 12, 12, 12, 33);
  paint(2, 10, 40, 19, 49, 70);
  paint(2, 60, 60, 69, 69, 60);
  save_enemy();
  ASSERT_NE(half_bright(40), 40);
  // On frame 1, the previous frame: frame 0 darkened where frame 1 is empty. Frame 1's own
  // pixels stay; frame 2 is not shown. Screen (x + 1, y + 1) shows frame pixel (x, y).
  auto ed = run(key(kPageDown) + key(kKeyO) + "wait 1\n");
  EXPECT_EQ(ui(*ed, 16, 16), half_bright(40));
  EXPECT_EQ(ui(*ed, 66, 66), half_bright(50));
  EXPECT_EQ(ui(*ed, 13, 13), 33);
  EXPECT_EQ(ui(*ed, 6, 6), 44);
  EXPECT_EQ(ui(*ed, 16, 46), 0);
  EXPECT_EQ(ui(*ed, 81, 81), 0);
  // Previous and next: frame 2 shows where frame 0 is empty too; frame 0 wins where both are.
  ed = run(key(kPageDown) + key(kKeyO) + key(kKeyO) + "wait 1\n");
  EXPECT_EQ(ui(*ed, 16, 46), half_bright(70));
  EXPECT_EQ(ui(*ed, 66, 66), half_bright(50));
  EXPECT_EQ(ui(*ed, 16, 16), half_bright(40));
  EXPECT_EQ(ed->history.position, 0u) << "the onion skin is no change to the enemy";
  // On frame 0 there is no previous frame; the second mode shows frame 1.
  ed = run(key(kKeyO) + "wait 1\n");
  EXPECT_EQ(ui(*ed, 6, 6), 0);
  ed = run(key(kKeyO) + key(kKeyO) + "wait 1\n");
  EXPECT_EQ(ui(*ed, 6, 6), half_bright(44));
  EXPECT_EQ(ui(*ed, 16, 16), 40);
}

// The drags of the select and shape tools redraw the view on every pass: the onion skin stays.
TEST_F(Kit, OnionSkinStaysInTheDragPreviews) {
  paint(0, 10, 10, 19, 19, 40);
  paint(1, 80, 80, 80, 80, 44);
  save_enemy();
  const std::string onion = key(kPageDown) + key(kKeyO);
  const std::string held_drag = move_to(51, 51) + "down left\n" + move_to(60, 60) + move_to(70, 70);
  for (const std::string& pick_tool : {tool(1) + sub_tool(0), tool(2) + sub_tool(1)}) {
    auto ed = run(onion + pick_tool + held_drag);
    EXPECT_EQ(ui(*ed, 16, 16), half_bright(40));
    EXPECT_EQ(ui(*ed, 81, 81), 44);
  }
}

TEST_F(Kit, OnionSkinNeverReachesTheFramesOrTheSavedFiles) {
  paint(0, 10, 10, 19, 19, 40);
  paint(1, 50, 50, 59, 59, 41);
  paint(2, 30, 30, 39, 39, 42);
  save_enemy();
  const auto before = saved_files("BAT");
  const std::vector<Layer> frames(maker->gk.layers.begin() + 4, maker->gk.layers.begin() + 11);
  // Saved with both neighbours shown, then the onion skin turned off again by a third O.
  auto ed = run(key(kPageDown) + key(kKeyO) + key(kKeyO) + ctrl(kKeyS) + "wait 2\n");
  EXPECT_EQ(saved_files("BAT"), before);
  for (int layer = 4; layer <= 10; ++layer)
    EXPECT_EQ(ed->gk.layers[static_cast<size_t>(layer)], frames[static_cast<size_t>(layer - 4)]);
  ed = run(key(kPageDown) + key(kKeyO) + key(kKeyO) + key(kKeyO) + "wait 1\n");
  EXPECT_EQ(ui(*ed, 16, 16), 0);
}

// Every screen pixel of the view at zoom 1 and at zoom 3 (scrolled to (34, 34) by two + keys):
// a painted frame pixel shows its colour, an empty one the check of its 4 x 4 screen square,
// counted from the view's top-left pixel.
TEST_F(Kit, EmptyPixelsShowAsChecksAlignedToTheView) {
  paint(0, 0, 0, 49, 99, 16);  // black, which the checks tell from empty
  save_enemy();
  struct Case {
    int zoom, scroll, shown;
    std::string keys;
  };
  const Case cases[] = {{1, 0, 100, ""}, {3, 34, 33, key(kEquals) + key(kEquals)}};
  for (const Case& c : cases) {
    auto ed = run(c.keys + key(kKeyE) + move_to(200, 150) + "wait 1\n");
    ASSERT_EQ(ed->st.zoom, c.zoom);
    ASSERT_EQ(ed->st.scroll_x, c.scroll);
    int wrong = 0;
    for (int j = 0; j < 100; ++j)
      for (int i = 0; i < 100; ++i) {
        const int fx = c.scroll + stretched(i, c.shown);
        const int want = fx < 50 ? 16 : ((i / 4 + j / 4) % 2 == 0 ? kCheckLight : kCheckDark);
        if (ui(*ed, 1 + i, 1 + j) != want && wrong++ == 0)
          ADD_FAILURE() << "zoom " << c.zoom << ": view pixel " << i << "," << j;
      }
    EXPECT_EQ(wrong, 0);
  }
  // At zoom 3 frame pixel (60, 40) spans view columns 80..82 and rows 19..21: the check
  // changes inside it, between rows 19 and 20.
  auto ed = run(key(kEquals) + key(kEquals) + key(kKeyE) + "wait 1\n");
  EXPECT_EQ(ui(*ed, 81, 20), kCheckLight);
  EXPECT_EQ(ui(*ed, 81, 21), kCheckDark);
  // A second E takes them away.
  ed = run(key(kKeyE) + key(kKeyE) + "wait 1\n");
  EXPECT_EQ(ui(*ed, 81, 21), 0);
}

// The grid's lines fall where the view itself changes from one frame pixel to the next, at zoom
// 4 (equal cells of 4) and 5 (cells of 5 and 6); below zoom 4 there is none.
TEST_F(Kit, GridLinesFollowTheCellsTheViewDraws) {
  // Neighbouring pixels always differ, so every cell edge shows in the view.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) set_frame_px(*maker, 0, x, y, 100 + x % 2 + 2 * (y % 2));
  save_enemy();
  for (int zoom : {3, 4, 5}) {
    std::string zoom_keys;
    for (int z = 1; z < zoom; ++z) zoom_keys += key(kEquals);
    auto plain = run(zoom_keys + move_to(200, 150) + "wait 1\n");
    auto grid = run(zoom_keys + key(kKeyG) + move_to(200, 150) + "wait 1\n");
    ASSERT_EQ(grid->st.zoom, zoom);
    std::set<int> edges_x, edges_y, by_rule;
    for (int i = 1; i < 100; ++i) {
      if (ui(*plain, 1 + i, 1) != ui(*plain, i, 1)) edges_x.insert(i);
      if (ui(*plain, 1, 1 + i) != ui(*plain, 1, i)) edges_y.insert(i);
      if (stretched(i, 100 / zoom) != stretched(i - 1, 100 / zoom)) by_rule.insert(i);
    }
    EXPECT_EQ(edges_x, by_rule) << "zoom " << zoom;
    EXPECT_EQ(edges_y, by_rule) << "zoom " << zoom;
    if (zoom == 4) {
      EXPECT_EQ(edges_x.size(), 24u);  // columns 4, 8, ..., 96
    }
    for (int j = 0; j < 100; ++j)
      for (int i = 0; i < 100; ++i) {
        const bool line = zoom >= 4 && (edges_x.count(i) != 0 || edges_y.count(j) != 0);
        const int want = line ? kColourBusy : ui(*plain, 1 + i, 1 + j);
        ASSERT_EQ(ui(*grid, 1 + i, 1 + j), want) << "zoom " << zoom << " at " << i << "," << j;
      }
  }
}

TEST_F(Kit, FlipMirrorsTheFrameAndItsBoxesAsTheFileKeepsThem) {
  paint(0, 10, 20, 10, 20, 40);
  paint(0, 0, 0, 0, 0, 41);
  paint(0, 99, 99, 99, 99, 42);
  paint(0, 30, 5, 30, 5, 43);
  maker->data.boxes[kHitBox1][0] = {5, 6, 30, 40, 7};
  maker->data.boxes[kHitBox2][0] = {50, 50, 60, 70, 3};
  maker->data.boxes[kAttackBox1][0] = {0, 0, 99, 99, 1};
  save_enemy();
  const auto before = saved_files("BAT");
  struct Case {
    int key;
    std::vector<std::array<int, 3>> pixels;  // x, y, colour: every painted pixel afterwards
    std::vector<std::string> box_lines;
  };
  const Case cases[] = {
      {kKeyH,
       {{89, 20, 40}, {99, 0, 41}, {0, 99, 42}, {69, 5, 43}},
       {number_line({69, 6, 39, 50, 7}), number_line({94, 40, 49, 70, 3}),
        number_line({0, 0, 0, 0, 1}), number_line({99, 99, 0, 0, 0})}},
      {kKeyV,
       {{10, 79, 40}, {0, 99, 41}, {99, 0, 42}, {30, 94, 43}},
       {number_line({5, 59, 50, 29, 7}), number_line({30, 93, 60, 49, 3}),
        number_line({0, 0, 0, 0, 1}), number_line({99, 99, 0, 0, 0})}},
  };
  for (const Case& c : cases) {
    auto ed = run(key(c.key) + ctrl(kKeyS) + "wait 2\n");
    EXPECT_EQ(cell_differs(*ed, 0,
                           [&](int x, int y) {
                             for (const auto& p : c.pixels)
                               if (p[0] == x && p[1] == y) return p[2];
                             return 0;
                           }),
              "");
    const std::vector<std::string> lines = crlf_lines(text_of("BAT.kve"));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[1], number_line({0, 0, 100, 100}));
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[2 + i], c.box_lines[i]) << "box line " << i;
    EXPECT_EQ(ed->history.position, 1u) << "one flip, one change";
    // Put back as it was for the next case.
    save_enemy();
  }
  // Undo takes the pixels and the boxes back together; saving then writes the old files.
  auto ed = run(key(kKeyH) + ctrl(kKeyZ) + ctrl(kKeyS) + "wait 2\n");
  EXPECT_EQ(saved_files("BAT"), before);
  EXPECT_EQ(ed->data.boxes[kHitBox1][0].x0, 5);
}

TEST_F(Kit, FlipTurnsAFloatingSelectionOverWhereItFloats) {
  paint(0, 10, 10, 10, 10, 40);
  paint(0, 11, 10, 11, 10, 41);
  paint(0, 12, 11, 12, 11, 42);
  paint(0, 50, 50, 50, 50, 44);
  save_enemy();
  // The rectangle from view (11, 11) to (30, 20) lifts frame pixels (10, 10)-(29, 19).
  const std::string lift = tool(1) + sub_tool(0) + move_to(11, 11) + "down left\n" +
                           move_to(30, 20) + "up left\nwait 2\n";
  struct Case {
    int key;
    std::vector<std::array<int, 3>> floating;  // mirrored about the rectangle's middle
  };
  const Case cases[] = {
      {kKeyH, {{29, 10, 40}, {28, 10, 41}, {27, 11, 42}}},  // x to 10 + 29 - x
      {kKeyV, {{10, 19, 40}, {11, 19, 41}, {12, 18, 42}}},  // y to 10 + 19 - y
  };
  for (const Case& c : cases) {
    auto ed = run(lift + key(c.key) + "wait 2\n");
    ASSERT_EQ(ed->st.selection_active, 1);
    EXPECT_EQ(cell_differs(*ed, kFloatingCell,
                           [&](int x, int y) {
                             for (const auto& p : c.floating)
                               if (p[0] == x && p[1] == y) return p[2];
                             return 0;
                           }),
              "");
    // The frame beneath keeps what was not lifted, unmirrored; the mask stays the rectangle.
    EXPECT_EQ(cell_differs(*ed, 0, [](int x, int y) { return x == 50 && y == 50 ? 44 : 0; }), "");
    EXPECT_EQ(cell_differs(*ed, kMaskCell,
                           [](int x, int y) { return x >= 10 && x <= 29 && y >= 10 && y <= 19; }),
              "");
    const auto& f = c.floating[0];
    EXPECT_EQ(ui(*ed, f[0] + 1, f[1] + 1), f[2]) << "the view shows it";
  }
}

// A lasso's mask is no rectangle: flipped, it must turn over with the pixels, about the middle
// of the rectangle that holds it.
TEST_F(Kit, FlipTurnsALassosMaskOverWithIt) {
  paint(0, 10, 10, 45, 45, 40);
  save_enemy();
  // A triangle from view (11, 11) along the top to (41, 11) and down to (11, 41), closed by a
  // right click.
  const std::string lift = tool(1) + sub_tool(1) + move_to(11, 11) + "down left\n" +
                           move_to(41, 11) + move_to(11, 41) +
                           "up left\ndown right\nwait 2\nup right\nwait 2\n";
  auto lifted = run(lift);
  ASSERT_EQ(lifted->st.selection_active, 1);
  int x1 = 100, x2 = -1;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (cell_pixel(*lifted, kMaskCell, x, y) != 0) {
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
      }
  ASSERT_LT(x1, x2);
  auto flipped = run(lift + key(kKeyH) + "wait 2\n");
  EXPECT_EQ(cell_differs(*flipped, kMaskCell,
                         [&](int x, int y) {
                           const bool inside = x >= x1 && x <= x2;
                           return inside ? cell_pixel(*lifted, kMaskCell, x1 + x2 - x, y) : 0;
                         }),
            "");
  EXPECT_NE(cell_pixel(*lifted, kMaskCell, x1, 12), cell_pixel(*lifted, kMaskCell, x2, 12))
      << "the mask is not its own mirror";
}

TEST_F(Kit, AltClickPicksTheColourUnderThePointer) {
  // Colour 40 painted at (30, 30) with the one-pixel brush, then colour 7 chosen.
  const std::string painted = pick(40) + at_pixel(30, 30) + pick(7);
  const std::string alt_click = "keydown 56\n" + at_pixel(30, 30) + "keyup 56\nwait 1\n";
  auto ed = run(painted + alt_click);
  EXPECT_EQ(ed->st.current_colour, 40);
  EXPECT_EQ(cell_differs(*ed, 0, [](int x, int y) { return x == 30 && y == 30 ? 40 : 0; }), "")
      << "the pick painted nothing";
  EXPECT_TRUE(shows_text(*ed, kUiLayer, "40 ", 52, 122, kColourWhite));
  EXPECT_EQ(ui(*ed, 22 + 4 * 8, 135 + 4 * 2), kColourWhite) << "colour 40's cell outlined";
  // An empty pixel picks 0; the zoom tool picks instead of zooming.
  ed = run(painted + "keydown 56\n" + at_pixel(60, 60) + "keyup 56\nwait 1\n");
  EXPECT_EQ(ed->st.current_colour, 0);
  // On frame 1 an empty pixel is 0 even where frame 0 holds a colour.
  ed = run(painted + key(kPageDown) + alt_click);
  EXPECT_EQ(ed->st.current_frame, 1);
  EXPECT_EQ(ed->st.current_colour, 0);
  ed = run(painted + tool(5) + alt_click);
  EXPECT_EQ(ed->st.current_colour, 40);
  EXPECT_EQ(ed->st.zoom, 1);
  // With the select tool Alt means copy: no pick.
  ed = run(painted + tool(1) + alt_click);
  EXPECT_EQ(ed->st.current_colour, 7);
}

// Frame 0 holds a one-pixel diagonal of colour 16 from (0, 50) to (50, 0): it cuts the empty
// pixels in two for a 4-connected fill, and an 8-connected fill steps through its gaps.
TEST_F(Kit, FillTakesTheAreaOfTheClickedColourUnderTheDrawMode) {
  auto diagonal = [](int x, int y) { return x + y == 50; };
  for (int x = 0; x <= 50; ++x) set_frame_px(*maker, 0, x, 50 - x, 16);
  save_enemy();
  auto before = [&](int x, int y) { return diagonal(x, y) ? 16 : 0; };
  struct Case {
    const char* name;
    int mode;  // clicks on the mode button: 0 anywhere, 1 on pixels, 2 behind pixels
    int reach_sub_tool;
    int x, y;
    Picture after;
  };
  const Case cases[] = {
      {"4-connected stops at the diagonal", 0, 0, 10, 10,
       [&](int x, int y) { return x + y < 50 ? 40 : before(x, y); }},
      {"8-connected passes its gaps", 0, 1, 10, 10,
       [&](int x, int y) { return diagonal(x, y) ? 16 : 40; }},
      {"on pixels, 8-connected: the whole diagonal", 1, 1, 25, 25,
       [&](int x, int y) { return diagonal(x, y) ? 40 : 0; }},
      {"on pixels, 4-connected: one pixel of it", 1, 0, 25, 25,
       [&](int x, int y) { return x == 25 && y == 25 ? 40 : before(x, y); }},
      {"on pixels: an empty area is left", 1, 0, 10, 10, before},
      {"behind pixels: the empty area", 2, 0, 10, 10,
       [&](int x, int y) { return x + y < 50 ? 40 : before(x, y); }},
      {"behind pixels: a painted area is left", 2, 1, 25, 25, before},
  };
  for (const Case& c : cases) {
    std::string script = pick(40) + tool(3) + sub_tool(c.reach_sub_tool);
    for (int m = 0; m < c.mode; ++m) script += kModeButton;
    script += at_pixel(c.x, c.y) + "wait 2\n";
    auto ed = run(script);
    EXPECT_EQ(cell_differs(*ed, 0, c.after), "") << c.name;
    const bool changed = cell_differs(*ed, 0, before) != "";
    EXPECT_EQ(ed->history.position, changed ? 1u : 0u) << c.name << ": one click, one change";
    ed = run(script + ctrl(kKeyZ) + "wait 2\n");
    EXPECT_EQ(cell_differs(*ed, 0, before), "") << c.name << ": undone";
  }
}

TEST_F(Kit, FillInASelectionStaysInsideIt) {
  for (int x = 0; x <= 50; ++x) set_frame_px(*maker, 0, x, 50 - x, 16);
  save_enemy();
  // Frame pixels (10, 10)-(29, 19) lifted (all empty), then filled from (15, 15) in mode 3.
  auto ed = run(pick(40) + tool(1) + sub_tool(0) + move_to(11, 11) + "down left\n" +
                move_to(30, 20) + "up left\nwait 2\n" + tool(3) + at_pixel(15, 15) + "wait 2\n");
  ASSERT_EQ(ed->st.selection_active, 1);
  ASSERT_EQ(ed->st.draw_mode, DrawMode::InSelection);
  auto inside = [](int x, int y) { return x >= 10 && x <= 29 && y >= 10 && y <= 19; };
  EXPECT_EQ(cell_differs(*ed, kFloatingCell, [&](int x, int y) { return inside(x, y) ? 40 : 0; }),
            "");
  EXPECT_EQ(cell_differs(*ed, 0, [](int x, int y) { return x + y == 50 ? 16 : 0; }), "");
  EXPECT_EQ(ui(*ed, 16, 16), 40);
  EXPECT_EQ(ui(*ed, 41, 16), 0);
}

TEST_F(Kit, TheFillToolOffersFourAndEightConnectedAndReplaceInItsGrid) {
  auto ed = run(tool(3) + "wait 1\n");
  EXPECT_EQ(ed->st.current_tool, Tool::NoAction);
  // The 4-connected icon is a plus of dots, the 8-connected one a square of nine.
  EXPECT_EQ(ui(*ed, 4, 138), kColourWhite);  // middle dot of the first
  EXPECT_EQ(ui(*ed, 1, 135), 0);             // no corner dot
  EXPECT_EQ(ui(*ed, 1, 145), kColourWhite);  // corner dot of the second
  EXPECT_EQ(get_pixel(ed->gk, kUiLayer, 0, 134), kColourWhite) << "sub-tool 0 chosen";
  ed = run(tool(3) + sub_tool(1) + "wait 1\n");
  EXPECT_EQ(ed->st.sub_tool, 1);
  EXPECT_EQ(get_pixel(ed->gk, kUiLayer, 0, 144), kColourWhite);
  // The third box is replace everywhere: four dots apart, at the corners of the box's plus.
  ed = run(tool(3) + sub_tool(2) + "wait 1\n");
  EXPECT_EQ(ed->st.sub_tool, 2);
  EXPECT_EQ(ui(*ed, 1, 155), kColourWhite);
  EXPECT_EQ(ui(*ed, 4, 158), 0) << "no middle dot";
  ed = run(tool(3) + sub_tool(3) + "wait 1\n");
  EXPECT_EQ(ed->st.sub_tool, 0) << "the fourth box offers nothing";
}

TEST_F(Kit, KeysTypedIntoANameNeverRunACommand) {
  paint(0, 10, 20, 10, 20, 40);
  save_enemy();
  // Save As's browser takes the name; each key goes down as its letter is typed, as in a window.
  std::string typed = "keydown 29\nkeydown 42\n" + key(kKeyS) + "keyup 42\nkeyup 29\nwait 2\n";
  for (const auto& [code, letter] : std::vector<std::pair<int, char>>{
           {kKeyO, 'o'}, {kKeyE, 'e'}, {kKeyG, 'g'}, {kKeyH, 'h'}, {kKeyV, 'v'}})
    typed += "keydown " + std::to_string(code) + "\ntext " + letter + "\nkeyup " +
             std::to_string(code) + "\n";
  typed += key(kF1) + "wait 1\n";
  auto ed = run(typed);
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "OEGHV", 46, 141, kColourWhite))
      << "the name took them";
  typed += "keydown 1\nchar 27\nkeyup 1\nwait 2\n";  // Esc, typed: Cancel
  ed = run(typed);
  EXPECT_EQ(ed->view_aids.onion, OnionSkin::Off);
  EXPECT_FALSE(ed->view_aids.show_empty);
  EXPECT_FALSE(ed->view_aids.grid);
  EXPECT_EQ(frame_pixel(*ed, 0, 10, 20), 40) << "not flipped";
  EXPECT_EQ(ed->history.position, 0u);
  EXPECT_NE(get_pixel(ed->gk, kScreenLayer, 315, 195), kColourWhite) << "no key list";
  // Back on the main screen the same key works.
  ed = run(typed + key(kKeyO) + "wait 1\n");
  EXPECT_EQ(ed->view_aids.onion, OnionSkin::Previous);
}

TEST_F(ViewSettings, TheChoicesAreKeptWithConfigAndComeBackNextRun) {
  const std::string settings_before = text_of("dabwik.prf");
  run(key(kKeyO) + key(kKeyE) + key(kKeyG) + "wait 1\n", config);
  EXPECT_EQ(ini(), "onion=1\nempty=1\ngrid=1\n");
  EXPECT_EQ(text_of("dabwik.prf"), settings_before) << "the settings file is not touched";
  auto ed = run("wait 1\n", config);
  EXPECT_EQ(ed->view_aids.onion, OnionSkin::Previous);
  EXPECT_TRUE(ed->view_aids.show_empty);
  EXPECT_TRUE(ed->view_aids.grid);
  EXPECT_EQ(ui(*ed, 1, 1), kCheckLight) << "the empty frame shows its checks from the start";
  run(key(kKeyO) + key(kKeyO) + key(kKeyE) + "wait 1\n", config);
  EXPECT_EQ(ini(), "onion=0\nempty=0\ngrid=1\n");
}

TEST_F(ViewSettings, AHeadlessRunWithoutPlainReadsAndWritesNone) {
  const fs::path home = fs::path(dir.path()) / "home";
  fs::create_directories(home / "dabwick");
  std::ofstream(home / "dabwick" / "view.ini") << "onion=2\nempty=1\n";
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved_old = old != nullptr ? old : "";
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  EXPECT_EQ(default_config_folder(), (home / "dabwick").string());
  auto ed = run(key(kKeyG) + "wait 1\n");
  if (old != nullptr) {
    setenv("XDG_CONFIG_HOME", saved_old.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  EXPECT_EQ(ed->view_aids.onion, OnionSkin::Off);
  EXPECT_FALSE(ed->view_aids.show_empty);
  EXPECT_EQ(ui(*ed, 1, 1), 0);
  EXPECT_EQ(text_of(home / "dabwick" / "view.ini"), "onion=2\nempty=1\n");
}

TEST_F(ViewSettings, ALineNotUnderstoodIsNamedAndSkipped) {
  fs::create_directories(config);
  std::ofstream(fs::path(config) / "view.ini")
      << "# kept by the editor\n; also a comment\nonion=3\ngrid=1\nzoom=3\n";
  auto ed = run("wait 1\n", config);
  EXPECT_EQ(ed->view_aids.onion, OnionSkin::Off);
  EXPECT_TRUE(ed->view_aids.grid);
  std::ofstream("s.txt") << kKeyPastTitle << "wait 1\n";
  const BinaryRun r = run_binary("--headless --script s.txt --config '" + config + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("view.ini:3: 'onion=3' is not understood and was skipped"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("comment"), std::string::npos) << "a comment is not named";
  std::ofstream(fs::path(config) / "view.ini") << "onion=2\n";  // the highest mode
  EXPECT_EQ(run("wait 1\n", config)->view_aids.onion, OnionSkin::PreviousAndNext);
}

// A config folder that cannot be made (a file stands in its way): the choices still work for
// the run, nothing is written, and the run ends as usual.
TEST_F(ViewSettings, AFolderThatCannotBeWrittenLosesNothingButTheChoice) {
  std::ofstream("blocker") << "a file, not a folder";
  const std::string blocked = (fs::path(dir.path()) / "blocker" / "config").string();
  auto ed = run(key(kKeyE) + "wait 1\n", blocked);
  EXPECT_TRUE(ed->view_aids.show_empty);
  EXPECT_EQ(text_of("blocker"), "a file, not a folder");
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "blocker.new"));
}

TEST(ViewSettingsFolder, FollowsXdgConfigHomeThenHome) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const std::string saved_xdg = xdg != nullptr ? xdg : "", saved_home = home != nullptr ? home : "";
  setenv("XDG_CONFIG_HOME", "/x", 1);
  setenv("HOME", "/h", 1);
  EXPECT_EQ(default_config_folder(), "/x/dabwick");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: not used
  EXPECT_EQ(default_config_folder(), "/h/.config/dabwick");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  EXPECT_EQ(default_config_folder(), "");
  if (xdg != nullptr) setenv("XDG_CONFIG_HOME", saved_xdg.c_str(), 1);
  if (home != nullptr) setenv("HOME", saved_home.c_str(), 1);
}

// Every file under `folder` but those under `left_out`, by path, as bytes.
std::map<std::string, std::string> files_under(const fs::path& folder, const fs::path& left_out) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string path = e.path().string();
    if (path.rfind(left_out.string(), 0) == 0 || !e.is_regular_file()) continue;
    files[fs::relative(e.path(), folder).string()] = text_of(e.path());
  }
  return files;
}

struct QuietRun {
  int status = 0;
  std::unique_ptr<Editor> ed = std::make_unique<Editor>();
  std::map<std::string, std::string> files;
};

// The scenario sessions use none of the kit. Run as they always were, with a view.ini turning
// every aid on where a run at the keyboard looks for it, and with --config of a folder that holds
// none, they end with the same screens, frames and files, and no view.ini is made.
TEST(KitUnused, ScenariosGiveTheSameScreensWhateverViewSettingsLieAround) {
  const fs::path scenarios = fs::path(DABWICK_DATA_DIR).parent_path() / "tests" / "scenarios";
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved_old = old != nullptr ? old : "";
  for (const char* name : {"draw_enemy.txt", "rotate_and_blur.txt", "boxes_and_behaviours.txt"}) {
    std::vector<QuietRun> runs(3);
    for (size_t way = 0; way < runs.size(); ++way) {
      ScratchDir dir;
      const fs::path config = fs::path(dir.path()) / "config";
      fs::create_directories(config / "dabwick");
      std::ofstream(config / "dabwick" / "view.ini") << "onion=2\nempty=1\ngrid=1\n";
      std::ofstream(config / "view.ini") << "onion=2\nempty=1\ngrid=1\n";
      const fs::path empty = config / "empty";
      fs::create_directories(empty);
      if (way == 1) setenv("XDG_CONFIG_HOME", config.c_str(), 1);
      ProgramOptions o;
      o.headless = true;
      o.script_path = (scenarios / name).string();
      if (way == 2) o.config_path = empty.string();
      runs[way].status = run_editor(o, runs[way].ed.get());
      if (old != nullptr) {
        setenv("XDG_CONFIG_HOME", saved_old.c_str(), 1);
      } else {
        unsetenv("XDG_CONFIG_HOME");
      }
      runs[way].files = files_under(dir.path(), config);
      EXPECT_FALSE(fs::exists(empty / "view.ini")) << name;
    }
    for (size_t way = 1; way < runs.size(); ++way) {
      EXPECT_EQ(runs[way].status, runs[0].status) << name;
      for (size_t layer : {0u, 2u, 4u, 5u, 6u, 7u, 8u, 9u, 10u})
        EXPECT_EQ(runs[way].ed->gk.layers[layer], runs[0].ed->gk.layers[layer])
            << name << ", way " << way << ", layer " << layer;
      EXPECT_EQ(runs[way].files, runs[0].files) << name << ", way " << way;
    }
    if (std::string(name) == "draw_enemy.txt") {
      EXPECT_EQ(runs[0].files.count("DRAGON.kve"), 1u) << "the session saved its enemy";
    }
  }
}

}  // namespace
