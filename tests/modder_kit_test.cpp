// The modder's tools through the whole program, headless, on enemies saved beforehand: the boxes
// outlined on the canvas (X), the reference picture under the frame (R), replace everywhere (the
// fill tool's third sub-tool) and mirrored painting (M). Expected pixels come from the palette
// file, the view's stretching rule and the rules of each tool; expected files are the files the
// enemy had before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "image_support.h"
#include "kit_support.h"
#include "shell/more_menu_entries.h"

namespace {

using namespace kit_support;

constexpr int kKeyX = 45, kKeyR = 19, kKeyM = 50, kLeftShift = 42;
constexpr int kHitColour = 10, kAttackColour = 12, kMirrorLine = 47;

// The view at zoom z after z - 1 presses of +, as the zoom keys leave it: the frame rectangle it
// shows, each corner rounded on its own.
struct Shown {
  int x1, x2, y1, y2;
};
Shown shown_rect(const Editor& ed) {
  const float s = static_cast<float>(100 / ed.st.zoom);
  return {static_cast<int>(std::nearbyint(ed.st.scroll_x)),
          static_cast<int>(std::nearbyint(ed.st.scroll_x + s - 1.0f)),
          static_cast<int>(std::nearbyint(ed.st.scroll_y)),
          static_cast<int>(std::nearbyint(ed.st.scroll_y + s - 1.0f))};
}

// The outline colour the rules give view pixel (i, j), or -1 for none: a box's frame pixels are
// outlined on the outermost screen pixels that show them, where the view shows that edge.
int outline_at(const std::vector<std::pair<BoxRecord, int>>& boxes, const Shown& r, int i, int j) {
  auto col = [&](int k) { return r.x1 + stretched(k, r.x2 - r.x1 + 1); };
  auto row = [&](int k) { return r.y1 + stretched(k, r.y2 - r.y1 + 1); };
  int colour = -1;
  for (const auto& [b, c] : boxes) {
    const int fx = col(i), fy = row(j);
    if (fx < b.x0 || fx > b.x1 || fy < b.y0 || fy > b.y1) continue;
    const bool west = fx == b.x0 && (i == 0 || col(i - 1) != b.x0);
    const bool east = fx == b.x1 && (i == 99 || col(i + 1) != b.x1);
    const bool north = fy == b.y0 && (j == 0 || row(j - 1) != b.y0);
    const bool south = fy == b.y1 && (j == 99 || row(j + 1) != b.y1);
    if (west || east || north || south) colour = c;  // the later box is drawn over
  }
  return colour;
}

TEST_F(Kit, BoxesAreOutlinedOnTheCanvasAtEveryZoomAndNeverSaved) {
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) set_frame_px(*maker, 0, x, y, 100 + (x + y) % 3);
  // Corners as stored (in either order); the outline takes them ordered.
  maker->data.boxes[kHitBox1][0] = {30, 40, 10, 20, 1};
  maker->data.boxes[kHitBox2][0] = {60, 60, 70, 70, 0};  // not in use: not shown
  maker->data.boxes[kAttackBox1][0] = {25, 5, 95, 45, 2};
  save_enemy();
  const auto before = saved_files("BAT");
  const std::vector<std::pair<BoxRecord, int>> boxes = {{{10, 20, 30, 40, 1}, kHitColour},
                                                        {{25, 5, 95, 45, 2}, kAttackColour}};
  for (int zoom : {1, 5}) {
    std::string zooms;
    for (int z = 1; z < zoom; ++z) zooms += key(kEquals);
    auto plain = run(zooms + move_to(200, 150) + "wait 1\n");
    auto ed = run(zooms + key(kKeyX) + move_to(200, 150) + ctrl(kKeyS) + "wait 2\n");
    ASSERT_EQ(ed->st.zoom, zoom);
    const Shown r = shown_rect(*ed);
    int outlined = 0, wrong = 0;
    for (int j = 0; j < 100; ++j)
      for (int i = 0; i < 100; ++i) {
        const int o = outline_at(boxes, r, i, j);
        outlined += o >= 0 ? 1 : 0;
        const int want = o >= 0 ? o : ui(*plain, 1 + i, 1 + j);
        if (ui(*ed, 1 + i, 1 + j) != want && wrong++ == 0)
          ADD_FAILURE() << "zoom " << zoom << ": view pixel " << i << "," << j << " is "
                        << ui(*ed, 1 + i, 1 + j) << ", not " << want;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(outlined, 0) << "zoom " << zoom;
    if (zoom == 1) {
      EXPECT_EQ(ui(*ed, 11, 30), kHitColour);     // the hit box's left edge, frame column 10
      EXPECT_EQ(ui(*ed, 96, 30), kAttackColour);  // the attack box's right edge, column 95
      EXPECT_EQ(ui(*ed, 20, 30), ui(*plain, 20, 30)) << "inside the box";
    }
    EXPECT_EQ(saved_files("BAT"), before) << "zoom " << zoom << ": the files never see them";
    EXPECT_EQ(ed->gk.layers[4], maker->gk.layers[4]) << "nor the frames";
  }
  // A second X takes them away.
  auto ed = run(key(kKeyX) + key(kKeyX) + move_to(200, 150) + "wait 1\n");
  EXPECT_EQ(ui(*ed, 11, 30), 100 + (10 + 29) % 3);
}

// A PNG of two pixels side by side, 2 x 1: fitted to 100 x 50, centred, it covers frame rows
// 25..74, its first colour columns 0..49 and its second 50..99. Its colours are palette colours
// 40 and 50 at 8 bits a component, so each matches the half-bright match of that colour.
void write_reference(const std::string& name) {
  const std::vector<Rgb6> p = shipped_palette();
  std::vector<uint8_t> plte;
  for (int c : {40, 50})
    for (int v : {p[c].r, p[c].g, p[c].b}) plte.push_back(static_cast<uint8_t>(4 * v));
  ASSERT_TRUE(write_indexed_png(name, 2, 1, plte, {0, 1}));
}

// R with no picture chosen opens the file browser on *.png; the name is typed and confirmed.
std::string choose_with_r(const std::string& name) {
  return key(kKeyR) + "wait 1\n" + typed(name) + "char 13\nwait 2\n" + move_to(200, 150) +
         "wait 1\n";
}

TEST_F(Kit, AReferencePictureShowsUnderEmptyPixelsOnlyAndNeverInTheFiles) {
  paint(0, 10, 30, 12, 32, 16);  // painted pixels over the picture's first colour
  save_enemy();
  write_reference("pic.png");
  const auto before = saved_files("BAT");
  auto ed = run(choose_with_r("PIC.PNG") + ctrl(kKeyS) + "wait 2\n");
  ASSERT_NE(half_bright(40), 40);
  EXPECT_EQ(ui(*ed, 1 + 20, 1 + 30), half_bright(40));
  EXPECT_EQ(ui(*ed, 1 + 70, 1 + 30), half_bright(50));
  EXPECT_EQ(ui(*ed, 1 + 49, 1 + 25), half_bright(40));
  EXPECT_EQ(ui(*ed, 1 + 50, 1 + 74), half_bright(50));
  EXPECT_EQ(ui(*ed, 1 + 11, 1 + 31), 16) << "a painted pixel covers it";
  EXPECT_EQ(ui(*ed, 1 + 20, 1 + 24), 0) << "above the picture";
  EXPECT_EQ(ui(*ed, 1 + 20, 1 + 75), 0) << "below it";
  EXPECT_EQ(saved_files("BAT"), before);
  EXPECT_EQ(ed->gk.layers[4], maker->gk.layers[4]);
  // R again hides it; a third R shows it again without asking.
  ed = run(choose_with_r("PIC.PNG") + key(kKeyR) + "wait 1\n");
  EXPECT_EQ(ui(*ed, 1 + 20, 1 + 30), 0);
  ed = run(choose_with_r("PIC.PNG") + key(kKeyR) + key(kKeyR) + "wait 1\n");
  EXPECT_EQ(ui(*ed, 1 + 20, 1 + 30), half_bright(40));
}

// More > Reference picture... opens the browser listing the PNG files only (the enemy's files
// are not listed); a click on a name and OK choose it.
TEST_F(Kit, TheMoreRowOpensTheBrowserOnPngFiles) {
  save_enemy();
  write_reference("pic.png");
  const auto entries = more_menu_entries();
  const int n = static_cast<int>(entries.size());
  int row = -1;
  for (int i = 0; i < n; ++i)
    if (std::string(entries[static_cast<size_t>(i)].label) == "Reference picture...") row = i;
  ASSERT_GE(row, 0);
  // Rows 10 pixels high (9 when they would not fit below y 11) above the spare button's edge.
  const int pitch = std::clamp((195 - 11 - 2) / n, 9, 10);
  const int y = 195 - (pitch * n + 2) + 3 + pitch * row + 4;
  const std::string open = click(15, 190) + "wait 1\n" + click(30, y) + "wait 2\n";
  auto ed = run(open);
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "pic.png", 47, 64, kColourWhite));
  EXPECT_FALSE(shows_text(*ed, kDialogLayer, "BAT.kve", 47, 64, kColourWhite));
  // The first file row, then OK.
  ed = run(open + click(80, 66) + "wait 1\n" + click(188, 157) + "wait 2\n" + move_to(200, 150) +
           "wait 1\n");
  EXPECT_EQ(ui(*ed, 1 + 20, 1 + 30), half_bright(40));
}

TEST_F(Kit, APictureThatCannotBeReadIsNamedAndChangesNothing) {
  save_enemy();
  std::ofstream("bad.png") << "not a picture";
  auto ed = run(choose_with_r("BAD.PNG"));
  // The wide notice: its first line centred on x 160 at y 80.
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Could not read the picture:", 52, 80, kColourWhite));
  EXPECT_FALSE(ed->view_aids.reference.loaded);
  EXPECT_EQ(ui(*ed, 1 + 20, 1 + 30), 0);
}

TEST_F(ViewSettings, TheReferencePictureIsRememberedForItsEnemy) {
  save_enemy();
  write_reference("pic.png");
  run(choose_with_r("PIC.PNG"), config);
  const std::string ini_text = ini();
  EXPECT_NE(ini_text.find("reference:BAT="), std::string::npos) << ini_text;
  EXPECT_NE(ini_text.find("pic.png\n"), std::string::npos) << ini_text;
  auto ed = run("wait 2\n", config);
  EXPECT_EQ(ui(*ed, 1 + 20, 1 + 30), half_bright(40)) << "back without a key";
  ed = run("wait 2\n");
  EXPECT_EQ(ui(*ed, 1 + 20, 1 + 30), 0) << "a run keeping no view.ini reads none";
  run(key(kKeyR) + "wait 1\n", config);
  EXPECT_EQ(ini().find("reference:"), std::string::npos) << "hidden, it is forgotten";
}

// Frame 0: colour 40 at five places, 41 at one; frame 1: 40 at three; frame 2: 40 at four and
// 16 at one; frames 3 and 4 painted in 16 only; frame 5 on empty.
class Replace : public Kit {
 protected:
  void SetUp() override {
    for (auto [x, y] : {std::pair{1, 1}, {10, 50}, {99, 99}, {50, 0}, {30, 30}})
      paint(0, x, y, x, y, 40);
    paint(0, 2, 2, 2, 2, 41);
    for (int k = 0; k < 3; ++k) paint(1, 5 + k, 7, 5 + k, 7, 40);
    for (int k = 0; k < 4; ++k) paint(2, 60, 10 + k, 60, 10 + k, 40);
    paint(2, 0, 0, 0, 0, 16);
    paint(3, 50, 50, 50, 50, 16);
    paint(4, 90, 90, 90, 90, 16);
    save_enemy();
  }
  static std::string notice(int count) {
    return "Replaced " + std::to_string(count) + (count == 1 ? " pixel" : " pixels");
  }
  // The notice's line stands centred on x 160 at y 80, in the wide box.
  static bool shows_notice(const Editor& ed, int count) {
    const std::string text = notice(count);
    return shows_text(ed, kDialogLayer, text, 160 - 4 * static_cast<int>(text.size()), 80,
                      kColourWhite);
  }
};

TEST_F(Replace, EveryPixelOfTheColourInTheFrameOrWithShiftInEveryPaintedFrame) {
  struct Case {
    const char* name;
    int colour;         // the colour replaced into
    std::string click;  // on frame 0
    int count;
    int frame0_40, frame1_40, frame2_40;  // pixels of colour 40 left
  };
  const Case cases[] = {
      {"in the frame", 60, at_pixel(1, 1), 5, 0, 3, 4},
      {"with Shift", 60, "keydown 42\n" + at_pixel(1, 1) + "keyup 42\n", 12, 0, 0, 0},
      {"into colour 0", 0, at_pixel(1, 1), 5, 0, 3, 4},
      {"colour 0 itself", 60, at_pixel(70, 70), 10000 - 6, 5, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script = pick(c.colour) + tool(3) + sub_tool(2) + c.click + "wait 1\n";
    auto ed = run(script);
    EXPECT_TRUE(shows_notice(*ed, c.count)) << notice(c.count);
    auto count = [&](int frame, int colour) {
      int n = 0;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) n += cell_pixel(*ed, frame, x, y) == colour ? 1 : 0;
      return n;
    };
    EXPECT_EQ(count(0, 40), c.frame0_40);
    EXPECT_EQ(count(1, 40), c.frame1_40);
    EXPECT_EQ(count(2, 40), c.frame2_40);
    EXPECT_EQ(count(0, 41), 1) << "another colour stays";
    EXPECT_EQ(count(5, 0), 10000) << "an empty frame is not painted into";
    EXPECT_EQ(count(3, 16), 1);
    EXPECT_EQ(count(2, 16), 1);
    // The notice's OK, then one undo: every frame as it was.
    ed = run(script + click(155, 114) + "wait 1\n" + ctrl(kKeyZ) + "wait 1\n");
    for (int f = 0; f < 6; ++f)
      EXPECT_EQ(cell_differs(*ed, f, [&](int x, int y) { return cell_pixel(*maker, f, x, y); }),
                "");
  }
  // The draw mode admits as it does for every tool: behind pixels, painted ones are left.
  auto ed = run(pick(60) + tool(3) + sub_tool(2) + kModeButton + kModeButton + at_pixel(1, 1) +
                "wait 1\n");
  EXPECT_TRUE(shows_notice(*ed, 0));
  EXPECT_EQ(cell_pixel(*ed, 0, 1, 1), 40);
  ed = run(pick(60) + tool(3) + sub_tool(2) + "keydown 42\n" + at_pixel(1, 1) + "keyup 42\n" +
           click(155, 114) + "wait 2\n");
  EXPECT_EQ(ed->history.position, 1u) << "one click, one change, over three frames";
}

// Mirrored painting: what M paints equals the same painted a second time by hand at the mirrored
// screen places (at zoom 1 frame x shows at screen x + 1, so x mirrors to screen 101 - sx).
TEST_F(Kit, MirroredPaintingEqualsTheSamePaintedTwiceByHand) {
  for (int y = 0; y < 100; ++y) paint(0, 20, y, 20, y, 16);  // a wall left of the middle
  paint(0, 80, 40, 85, 60, 16);
  save_enemy();
  auto stroke = [](int brush, const std::vector<std::pair<int, int>>& points, bool mirror) {
    std::string s = tool(0) + sub_tool(brush) + pick(40);
    for (size_t i = 0; i < points.size(); ++i) {
      const int x = mirror ? 101 - points[i].first : points[i].first;
      s += move_to(x, points[i].second) + (i == 0 ? "down left\n" : "");
    }
    return s + "up left\nwait 1\n";
  };
  // A press held over 33 passes sets the line at its release.
  auto line = [](int x1, int y1, int x2, int y2) {
    return tool(2) + sub_tool(0) + pick(41) + move_to(x1, y1) + "down left\nwait 34\n" +
           move_to((x1 + x2) / 2, (y1 + y2) / 2) + move_to(x2, y2) + "up left\nwait 2\n";
  };
  auto fill = [](int x, int y) { return tool(3) + sub_tool(0) + pick(42) + at_pixel(x, y); };
  const std::vector<std::pair<int, int>> path = {{11, 21}, {15, 25}, {16, 25}, {30, 40}, {33, 41}};
  struct Case {
    const char* name;
    std::string once, twice;
  };
  const Case cases[] = {
      {"a brush stroke", stroke(0, path, false), stroke(0, path, false) + stroke(0, path, true)},
      {"a wide brush stroke", stroke(4, path, false),
       stroke(4, path, false) + stroke(4, path, true)},
      {"a line", line(12, 12, 35, 30), line(12, 12, 35, 30) + line(89, 12, 66, 30)},
      {"a fill", fill(10, 50), fill(10, 50) + fill(89, 50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mirrored = run(key(kKeyM) + c.once + move_to(200, 150) + "wait 1\n");
    auto by_hand = run(c.twice + move_to(200, 150) + "wait 1\n");
    auto single = run(c.once + move_to(200, 150) + "wait 1\n");
    EXPECT_EQ(
        cell_differs(*mirrored, 0, [&](int x, int y) { return cell_pixel(*by_hand, 0, x, y); }),
        "");
    EXPECT_NE(cell_differs(*single, 0, [&](int x, int y) { return cell_pixel(*by_hand, 0, x, y); }),
              "")
        << "the mirror painted something";
  }
  // While on, the view marks the middle: the screen column of frame column 50, at zoom 1 x 51.
  auto ed = run(key(kKeyM) + move_to(200, 150) + "wait 1\n");
  for (int j = 1; j <= 100; ++j) ASSERT_EQ(ui(*ed, 51, j), kMirrorLine) << j;
  EXPECT_EQ(ui(*ed, 50, 50), 0);
  EXPECT_EQ(ed->gk.layers[4], maker->gk.layers[4]);
  ed = run(key(kKeyM) + key(kKeyM) + move_to(200, 150) + "wait 1\n");
  EXPECT_EQ(ui(*ed, 51, 50), 0);
  EXPECT_FALSE(ed->view_aids.mirror);
}

}  // namespace
