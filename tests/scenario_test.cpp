// Sessions a sprite maker would do, each a headless input script in tests/scenarios run through
// the real program. The saved files are checked byte for byte and the frames pixel for pixel,
// against values worked out by hand from the file formats and the drawing rules.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support.h"

namespace fs = std::filesystem;

namespace {

std::string scenario_path(const std::string& name) {
  return (fs::path(DABWICK_DATA_DIR).parent_path() / "tests" / "scenarios" / name).string();
}

// Runs a scenario script through the whole program, headless, in the current directory.
std::unique_ptr<Editor> run_scenario(const std::string& name) {
  auto ed = std::make_unique<Editor>();
  EXPECT_EQ(run_headless_file(scenario_path(name), ed.get()), 0) << name;
  return ed;
}

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a text file, each ended with CR LF.
std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// An enemy's files: the enemy file and every file of its frame folder, by name.
std::map<std::string, std::string> saved_enemy(const std::string& base) {
  std::map<std::string, std::string> files;
  if (fs::exists(base + ".kve")) files[".kve"] = bytes_of(base + ".kve");
  if (fs::is_directory(base))
    for (const auto& entry : fs::directory_iterator(base))
      files[entry.path().filename().string()] = bytes_of(entry.path());
  return files;
}

// What a frame should hold at (x, y); -1 where the rules leave the colour open (a blend).
using Picture = std::function<int(int x, int y)>;

bool in_rect(int x, int y, int x1, int y1, int x2, int y2) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// Empty when the frame is the picture; else the first pixel that differs and the count.
std::string frame_differs(const Editor& ed, int frame, const Picture& expected) {
  int count = 0;
  std::ostringstream first;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const int got = frame_pixel(ed, frame, x, y), want = expected(x, y);
      if (want < 0 || got == want) continue;
      if (count++ == 0) first << "(" << x << ", " << y << ") is " << got << ", not " << want;
    }
  if (count == 0) return "";
  first << "; " << count << " pixels differ in frame " << frame;
  return first.str();
}

void put_u16(std::string& s, int v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

// A frame image file of the rectangle (left, top, width, height) of a frame: the memory-image
// mark, two ignored words, the length, width x 8, height, then the rows. Pixels the picture
// leaves open are taken from the frame itself.
std::string frame_image(const Editor& ed, int frame, const Picture& picture, int left, int top,
                        int width, int height) {
  std::string s = "\xFD";
  put_u16(s, 0);
  put_u16(s, 0);
  put_u16(s, width * height + 4);
  put_u16(s, width * 8);
  put_u16(s, height);
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      const int want = picture(x, y);
      s += static_cast<char>(want >= 0 ? want : frame_pixel(ed, frame, x, y));
    }
  return s;
}

bool frame_is_empty(const Editor& ed, int frame) {
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (frame_pixel(ed, frame, x, y) != 0) return false;
  return true;
}

// --- 1. an enemy of three frames --------------------------------------------------------------

constexpr int kRed = 40, kCyan = 100;  // the drawing colour and the border colour picked

// Frame 0: the hard plus, put down three right and two down of where it was painted; the soft
// disc at (15, 30), whose ring between radius 4 / 3 and 4 is blended; the width-2 rectangle
// dragged from (10, 40) to (30, 60): border columns 9, 10 and 30, 31, interior (11, 41)-(29, 59).
int dragon_frame_0(int x, int y) {
  const int px = x - 23, py = y - 22;
  if (px * px + py * py <= 1) return kRed;
  const double d = std::hypot(x - 15, y - 30);
  if (d <= 4.0 / 3.0) return kRed;
  if (d < 4) return -1;
  if (in_rect(x, y, 11, 41, 29, 59)) return kRed;
  if (in_rect(x, y, 9, 39, 31, 61)) return kCyan;
  return 0;
}

// Frame 1: the width-3 line from (10, 80) to (40, 80) covers rows 79 to 81; the width-1 ellipse
// in the square (40, 10)-(60, 30) is the ring between radius 10.5 and 9.5 about (50, 20).
int dragon_frame_1(int x, int y) {
  if (in_rect(x, y, 10, 79, 40, 81)) return kRed;
  const int d2 = (x - 50) * (x - 50) + (y - 20) * (y - 20);
  if (d2 * 4 <= 19 * 19) return kRed;
  if (d2 * 4 <= 21 * 21) return kCyan;
  return 0;
}

// Frame 2: the open polygon (10, 10), (40, 10), (10, 40) in the border colour, width 1: the top
// edge and the diagonal, and no closing edge down column 10.
int dragon_frame_2(int x, int y) {
  if (y == 10 && x >= 10 && x <= 40) return kCyan;
  if (x + y == 50 && x >= 10 && x <= 40) return kCyan;
  return 0;
}

TEST(ScenarioDrawEnemy, BrushShapesAndAMovedSelectionSaveAsDragon) {
  ScratchDir dir;
  const auto ed = run_scenario("draw_enemy.txt");
  EXPECT_EQ(ed->document_name, "DRAGON");
  EXPECT_EQ(ed->st.current_frame, 2);
  EXPECT_EQ(ed->st.selection_active, 0);

  EXPECT_EQ(frame_differs(*ed, 0, dragon_frame_0), "");
  // The soft ring blends the same colour over the same empty pixels at the same distances, so
  // it has the disc's symmetry whatever colours the blends come to.
  for (int t = -3; t <= 3; ++t)
    for (int s = -3; s <= 3; ++s)
      EXPECT_EQ(frame_pixel(*ed, 0, 15 + s, 30 + t),
                frame_pixel(*ed, 0, 15 + std::abs(t), 30 + std::abs(s)))
          << s << ", " << t;
  EXPECT_EQ(frame_differs(*ed, 1, dragon_frame_1), "");
  EXPECT_EQ(frame_differs(*ed, 2, dragon_frame_2), "");
  EXPECT_TRUE(frame_is_empty(*ed, 3));

  // F is 2 (frame 3 is the first empty one); each frame line is the bounding rectangle of its
  // pixels: frame 0 from the rectangle's left column 9 and the plus's top row 21 to the
  // rectangle's corner (31, 61); frame 1 from the line's column 10 and the ellipse's row 10 to
  // the ellipse's column 60 and the line's row 81; frame 2 the polygon's square.
  std::vector<std::string> kve = {" 2 ", " 9  21  23  41 ", " 10  10  51  72 ", " 10  10  31  31 "};
  for (int line = 0; line < 12; ++line) kve.push_back(" 0  0  0  0  0 ");  // no boxes
  kve.push_back(" 0 ");                                                    // no behaviours
  for (int value = 0; value < 10; ++value) kve.push_back(" 0 ");           // named values
  kve.push_back(" 5 ");  // the speed of the shipped settings
  kve.push_back(" 0  0  0  0  0 ");
  const auto files = saved_enemy("DRAGON");
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files.at(".kve"), crlf_lines(kve));
  EXPECT_EQ(files.at("a0.spr"), frame_image(*ed, 0, dragon_frame_0, 9, 21, 23, 41));
  EXPECT_EQ(files.at("a1.spr"), frame_image(*ed, 1, dragon_frame_1, 10, 10, 51, 72));
  EXPECT_EQ(files.at("a2.spr"), frame_image(*ed, 2, dragon_frame_2, 10, 10, 31, 31));
}

// --- 2. rotate and blur -------------------------------------------------------------------------

// The palette search of colour matching: city-block distance, the lowest index on ties.
int nearest_by_search(const Editor& ed, int r, int g, int b) {
  int best = 0, best_distance = 2000;
  for (int i = 0; i < 256; ++i) {
    const Rgb6& p = ed.palette.entries[i];
    const int distance = std::abs(p.r - r) + std::abs(p.g - g) + std::abs(p.b - b);
    if (distance < best_distance) best = i, best_distance = distance;
  }
  return best;
}

constexpr int kGreen = 48, kYellow = 44, kDarkGreen = 120;  // (0, 63, 0), (63, 63, 0), (0, 28, 0)

TEST(ScenarioRotateAndBlur, QuarterTurnOfARowAndABoxBlurOfAFlatSquare) {
  ScratchDir dir;
  const auto ed = run_scenario("rotate_and_blur.txt");
  ASSERT_EQ(ed->st.current_frame, 1);
  ASSERT_EQ(ed->palette.entries[kDarkGreen].g, 28);

  // The slider's angle 63.75 is the stamp angle round(256 - 63.75) = 192: a block pixel (i, j)
  // takes (144 - j, i) of the 144 x 144 staging block, whose margin is 22 pixels, so frame pixel
  // (x, y) takes the old (100 - y, x). The row (20..79, 50) stands as column 50, rows 21 to 80,
  // the yellow end at the bottom.
  EXPECT_EQ(frame_differs(*ed, 0,
                          [](int x, int y) {
                            if (x != 50 || y < 21 || y > 80) return 0;
                            return y == 80 ? kYellow : kGreen;
                          }),
            "");

  // Radius 1 averages the full 3 x 3 square with equal weights: a pixel with k of its nine
  // neighbours in the square gets green round(28 k / 9), matched to the palette. Each k gives
  // another cache entry (green \ 2 differs) and none meets the greys matched at start-up, so
  // the plain search gives the answer. The flat inside stays colour 120; a blend that matches
  // colour 0 leaves the frame as it was.
  EXPECT_EQ(frame_differs(*ed, 1,
                          [&](int x, int y) {
                            int k = 0;
                            for (int j = y - 1; j <= y + 1; ++j)
                              for (int i = x - 1; i <= x + 1; ++i)
                                k += in_rect(i, j, 20, 20, 79, 79);
                            const int blend =
                                nearest_by_search(*ed, 0, round_even(28.0 * k / 9.0), 0);
                            if (blend != 0) return blend;
                            return in_rect(x, y, 20, 20, 79, 79) ? kDarkGreen : 0;
                          }),
            "");
  EXPECT_EQ(nearest_by_search(*ed, 0, 28, 0), kDarkGreen) << "the flat inside stays flat";
}

// --- 3. boxes, behaviours, named values and speed -----------------------------------------------

// The enemy file of the boxes-and-behaviours session, item by item.
const std::vector<std::string> kOrcEnemyFile = {
    " 1 ",                  // F: frames 0 and 1
    " 99  99  1  1 ",       // frame 0: its one pixel at (99, 99)
    " 0  0  1  1 ",         // frame 1: at (0, 0)
    " 80  60  0  0  7 ",    // frame 0, hit line 1: hit box 1 first corner, hit box 2's, value 1
    " 50  20  0  0  0 ",    //          hit line 2: second corners, hit box 2's value
    " 10  10  0  0  52 ",   //          attack line 1
    " 40  40  0  0  0 ",    //          attack line 2
    " 5  5  60  70  79 ",   // frame 1, hit line 1
    " 25  45  90  95  3 ",  //          hit line 2
    " 0  0  0  0  0 ",      //          no attack boxes
    " 0  0  0  0  0 ",      //
    " 2 ",                  // B
    "",                     // behaviour 1: no texts, so no line of extra numbers
    "",                     //
    " 2 ",                  //   two steps
    " 0 -2  3 ",            //   frame 0, moves -2 and 3
    " 1  4 -1 ",            //   frame 1, moves 4 and -1
    " 2  12  0 ",           //   follow numbers
    "",                     // behaviour 2
    "",                     //
    " 1 ",                  //   one step
    " 1  0 -7 ",            //
    " 0  0  1 ",            //   follow numbers
    " 15 ",                 // named value 1 (HitPts)
    " 0 ",                  //   2
    " 9 ",                  //   3 (Damage)
    " 0 ",                  //   4
    " 0 ",                  //   5
    " 0 ",                  //   6
    " 0 ",                  //   7
    " 4 ",                  //   8 (Jump)
    " 0 ",                  //   9, no name in the shipped list
    " 0 ",                  //   10
    " 6 ",                  // the speed set in Preferences
    " 0  0  0  0  0 ",
};

// A one-pixel image of colour 200: width 1, height 1, L = 5.
const std::string kOnePixelImage("\xFD\x00\x00\x00\x00\x05\x00\x08\x00\x01\x00\xC8", 12);

TEST(ScenarioBoxesAndBehaviours, BuildsAnEnemyThroughTheRealDialogsAndSavesTheBytesByHand) {
  ScratchDir dir;
  const auto ed = run_scenario("boxes_and_behaviours.txt");
  EXPECT_EQ(ed->document_name, "ORC");
  EXPECT_EQ(ed->st.frame_delay, 6);
  EXPECT_EQ(bytes_of("dabwik.prf"), "names.txt\r\n 6 \r\n");

  const auto files = saved_enemy("ORC");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files.at(".kve"), crlf_lines(kOrcEnemyFile));
  EXPECT_EQ(files.at("a0.spr"), kOnePixelImage);
  EXPECT_EQ(files.at("a1.spr"), kOnePixelImage);
}

// --- 4. open again, save under another name -----------------------------------------------------

// Each enemy made above, opened in a fresh editor and saved as COPY, gives the same enemy file
// and the same frame images, byte for byte.
TEST(ScenarioOpenAndSaveAs, ReopenedEnemiesSaveByteIdentical) {
  const struct {
    const char* maker;
    const char* base;
    size_t files;
  } cases[] = {{"draw_enemy.txt", "DRAGON", 4}, {"boxes_and_behaviours.txt", "ORC", 3}};
  for (const auto& c : cases) {
    ScratchDir dir;
    run_scenario(c.maker);
    const auto original = saved_enemy(c.base);
    ASSERT_EQ(original.size(), c.files) << c.base;
    const auto ed = run_scenario("open_and_save_as.txt");
    EXPECT_EQ(ed->document_name, "COPY") << c.base;
    EXPECT_EQ(saved_enemy("COPY"), original) << c.base;
    EXPECT_EQ(saved_enemy(c.base), original) << c.base << " itself is left as it was";
  }
}

// --- the press that opens the menu ends with the menu -------------------------------------------

// A menu item, and a dialog it opens, end where the pointer happens to be: over the tool strip,
// the shape options or the behaviours panel. That spot must not act as if it had been pressed.
TEST(ScenarioMenuPress, WhereAMenuOrItsDialogEndsIsNotPressed) {
  const std::string preferences = R"(mouse 170 5; down left
up left
mouse 170 78; down left
up left
)";
  const struct {
    const char* what;
    std::string script;
    std::function<bool(const Editor&)> unchanged;
  } cases[] = {
      {"OK of Preferences over the border palette's colour 179",
       "mouse 116 37; down left\nup left\nmouse 5 150; down left\nup left\n" + preferences +
           "mouse 205 180\ndown left\nup left\nwait 5\n",
       [](const Editor& ed) { return ed.st.border_colour == 0; }},
      {"File > Open over tool 1 of the strip, then Esc",
       "mouse 116 5; down left\nup left\nmouse 116 28; down left\nup left\nchar 27\nwait 5\n",
       [](const Editor& ed) { return ed.st.current_tool == Tool::Brush; }},
      {"Cancel of Preferences over named value 7, then a digit and Enter",
       "mouse 116 57; down left\nup left\n" + preferences + R"(mouse 265 180
down left
up left
wait 3
keydown 6
keyup 6
keydown 28
keyup 28
wait 5
)",
       [](const Editor& ed) { return ed.data.named_values[7] == 0; }},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    auto ed = std::make_unique<Editor>();
    EXPECT_EQ(run_headless(kKeyPastTitle + c.script, ed.get()), 0) << c.what;
    EXPECT_TRUE(c.unchanged(*ed)) << c.what;
  }
}

}  // namespace
