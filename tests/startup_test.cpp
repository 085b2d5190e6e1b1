// Start-up: the palette file, the built-in bitmaps, the editor screen's layout and the fatal
// paths, checked against the fixed layout and texts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "shell/startup.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary that closes at the end of this statement, so the bytes are written
  // out before a caller goes on to read the file.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A palette file whose header declares `declared` bytes, holding `entries` entries where entry
// i is (i % 64, (i + 1) % 64, (i + 2) % 64).
std::vector<uint8_t> palette_bytes(int declared, int entries) {
  // Seven header bytes come before the entries, with the declared length low byte first: 1536 is
  // 0x600 and gives 0x00, 0x06. Nothing ties it to `entries`, so a test can make the two disagree.
  std::vector<uint8_t> b = {0xFD, 0, 0, 0, 0, uint8_t(declared & 0xFF), uint8_t(declared >> 8)};
  for (int i = 0; i < entries; ++i)
    for (int c = 0; c < 3; ++c) {
      // Each component takes two bytes, the value and then a zero, so an entry is six bytes and
      // 256 entries make 1536.
      b.push_back(uint8_t((i + c) % 64));
      b.push_back(0);
    }
  return b;
}

}  // namespace

TEST(StartupPalette, FileCases) {
  // The folder starts without the data files, so each palette read here is one the test wrote and
  // "missing.pal" is absent.
  ScratchDir dir(false);
  struct Case {
    const char* name;
    int declared, entries;
    int check_entry;
    Rgb6 expected;
  };
  // Six declared bytes cover entry 0 alone. Entry 1 is (1, 2, 3) in that file, so finding it black
  // shows that reading stopped at the declared length. With only 10 entries stored, entry 10 is
  // the first one missing.
  const Case cases[] = {
      {"full table", 1536, 256, 200, {200 % 64, 201 % 64, 202 % 64}},
      {"six bytes set entry 0 only", 6, 256, 0, {0, 1, 2}},
      {"six bytes leave entry 1 black", 6, 256, 1, {0, 0, 0}},
      {"more than 1536 declared reads 1536", 3000, 300, 255, {255 % 64, 0, 1}},
      {"short file leaves the rest black", 1536, 10, 10, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    write_bytes("default.pal", palette_bytes(c.declared, c.entries));
    // A new palette for each case keeps colours read in an earlier round from showing through
    // where this file sets nothing.
    Palette p;
    ASSERT_EQ(read_palette_file(p, "default.pal"), 0) << c.name;
    const Rgb6 e = p.entries[c.check_entry];
    EXPECT_EQ(e.r, c.expected.r) << c.name;
    EXPECT_EQ(e.g, c.expected.g) << c.name;
    EXPECT_EQ(e.b, c.expected.b) << c.name;
  }
  Palette p;
  EXPECT_EQ(read_palette_file(p, "missing.pal"), kFileNotFound);
}

TEST(StartupPalette, Entry112IsForcedNearBlack) {
  ScratchDir dir;
  std::vector<uint8_t> b = palette_bytes(1536, 256);
  // Entry 112 begins at byte 7 + 112 * 6 = 679, and its values sit at 679, 681 and 683. With all
  // three at 63, the near-black found below cannot have come from the file.
  for (int c = 0; c < 3; ++c) b[7 + 112 * 6 + 2 * c] = 63;
  // This replaces the copied default.pal and has to happen before started_editor, which starts up
  // from the files in the current directory.
  write_bytes("default.pal", b);
  auto ed = started_editor();
  EXPECT_EQ(ed->palette.entries[112].r, 0);
  EXPECT_EQ(ed->palette.entries[112].g, 0);
  EXPECT_EQ(ed->palette.entries[112].b, 1);
  // The forced colour must reach gk's palette too, while entry 113 keeps its value from the file,
  // 113 % 64 = 49.
  EXPECT_EQ(ed->gk.palette[112].b, 1);
  EXPECT_EQ(ed->gk.palette[113].r, 113 % 64);
}

// The bitmaps in the notation they are specified in: rows separated by " / ", '.' for 0 and
// letters standing for the listed colours; pointer codes 1 and 2 are colours 112 and 15.
struct BitmapSpec {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing, and the
  // returned reference avoids copying the bitmap.
  const SpriteBuffer& (*get)(const Editor&);
  const char* rows;
  // A letter's position here is its colour's index in `colours`: for "abc" with {15, 47, 79}, c
  // stands for 79.
  const char* letters;
  std::vector<int> colours;
};

// Turns the rows into a list of strings, then compares the size and each pixel. A wrong size ends
// this function only, so the caller's loop still goes on to the next bitmap.
void expect_bitmap(const SpriteBuffer& buf, const BitmapSpec& s) {
  std::vector<std::string> rows;
  std::stringstream in(s.rows);
  std::string row;
  // Extraction splits at blanks, so each "/" arrives as a word of its own and can be dropped.
  while (in >> row)
    if (row != "/") rows.push_back(row);
  ASSERT_EQ(sprite_height(buf), int(rows.size())) << s.name;
  ASSERT_EQ(sprite_width(buf), int(rows[0].size())) << s.name;
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      int expected = 0;
      if (c != '.' && c != '0') {
        const std::string letters = s.letters;
        // A letter missing from the list makes find return npos, and at() then throws instead of
        // reading past the colours.
        expected = s.colours.at(letters.find(c));
      }
      // The index counts whole rows of the bitmap's width, so the rows of a spec must all be
      // equally long.
      EXPECT_EQ(sprite_pixels(buf)[y * rows[y].size() + x], expected)
          << s.name << " at (" << x << ", " << y << ")";
    }
}

TEST(StartupBitmaps, EveryBuiltInBitmap) {
  ScratchDir dir;
  auto ed = started_editor();
  using E = const Editor&;
  // clang-format off
  const BitmapSpec specs[] = {
      {"arrow", [](E e) -> const SpriteBuffer& { return e.bitmaps.pointer_images[0]; },
       "00000000 / 01000000 / 12100000 / 12210000 / 12221000 / 12222100 / 12222210 / 12222221 / "
       "12222111 / 12122100 / 11012210 / 00001210 / 00000110",
       "12", {112, 15}},
      {"magnifier", [](E e) -> const SpriteBuffer& { return e.bitmaps.pointer_images[1]; },
       "00010000 / 00121000 / 01202100 / 12000210 / 01202100 / 00122100 / 00011210 / 00000121 / "
       "00000010",
       "12", {112, 15}},
      {"mode 0", [](E e) -> const SpriteBuffer& { return e.bitmaps.draw_mode_icons[0]; },
       "a....bbbb / aa..bbbb. / aaabbbb.. / aaabbbb.. / aaabbba.. / aabbbaaaa / aabbbaaaa / "
       "aabbaaaaa / abbbaaaaa",
       "ab", {47, 79}},
      {"mode 1", [](E e) -> const SpriteBuffer& { return e.bitmaps.draw_mode_icons[1]; },
       "a........ / aa....... / aaab..... / aaabbb... / aaabbba.. / aabbbaaaa / aabbbaaaa / "
       "aabbaaaaa / abbbaaaaa",
       "ab", {47, 79}},
      {"mode 2", [](E e) -> const SpriteBuffer& { return e.bitmaps.draw_mode_icons[2]; },
       "a....bbbb / aa..bbbb. / aaaabbb.. / aaaaaab.. / aaaaaaa.. / aaaaaaaaa / aaaaaaaaa / "
       "aaaaaaaaa / aaaaaaaaa",
       "ab", {47, 79}},
      {"mode 3", [](E e) -> const SpriteBuffer& { return e.bitmaps.draw_mode_icons[3]; },
       "b........ / b.a.a.a.. / babcccca. / b.bcccc.. / babcccba. / b.cccbb.b / bacccbbab / "
       "b.a.a.a.b / bbbbbbbbb",
       "abc", {15, 47, 79}},
      {"A0", [](E e) -> const SpriteBuffer& { return e.bitmaps.panel_state_icons[0]; },
       "....b... / ...b..a. / bbb....a / b......a / bbb....a / ...b..a. / ....b... / ........",
       "ab", {47, 59}},
      {"A1", [](E e) -> const SpriteBuffer& { return e.bitmaps.panel_state_icons[1]; },
       "a...b.a. / .a.b.a.. / bbbaa... / b..a.... / bbb.a... / .a.b.a.. / a...b.a. / ........",
       "ab", {47, 59}},
      {"B0", [](E e) -> const SpriteBuffer& { return e.bitmaps.panel_state_icons[2]; },
       "......aa / ......aa / .aa...aa / .aa....a / ....a..a / .....a.a / .......a / .......a",
       "a", {59}},
      {"B1", [](E e) -> const SpriteBuffer& { return e.bitmaps.panel_state_icons[3]; },
       "a.....bb / .a....bb / .bb..abb / .bbaa..b / ...ab..b / ..a..b.b / .a....ab / a......b",
       "ab", {47, 59}},
      {"tool 0", [](E e) -> const SpriteBuffer& { return e.bitmaps.tool_icons[0]; },
       ".......a / ......aa / ....aaa. / ...aaa.. / ..bba... / .bbb.... / .bbb.... / .bb.....",
       "ab", {8, 15}},
      {"tool 1", [](E e) -> const SpriteBuffer& { return e.bitmaps.tool_icons[1]; },
       "........ / .bababa. / .a....b. / .b....a. / .a....b. / .b....a. / .ababab. / ........",
       "ab", {7, 15}},
      {"tool 2", [](E e) -> const SpriteBuffer& { return e.bitmaps.tool_icons[2]; },
       "...bb... / ..baab.. / .baaaab. / baaaaaab / baaaaaab / .baaaab. / ..baab.. / ...bb...",
       "ab", {7, 15}},
      {"tool 3", [](E e) -> const SpriteBuffer& { return e.bitmaps.tool_icons[3]; },
       "........ / ....a... / ...a.a.. / ..a...a. / ..a...a. / ..aaaaa. / ..a...a. / ..a...a.",
       "a", {15}},
      {"tool 4", [](E e) -> const SpriteBuffer& { return e.bitmaps.tool_icons[4]; },
       "........ / ....b... / ....b... / .a..b... / ..a.b.b. / aaaabb.b / ..a.b..b / .a..bbb.",
       "ab", {47, 95}},
      {"tool 5", [](E e) -> const SpriteBuffer& { return e.bitmaps.tool_icons[5]; },
       "........ / ..ccc... / .c...c.. / .c...c.. / .c...c.. / ..ccca.. / .....ba. / ......ba",
       "abc", {7, 8, 15}},
      {"lasso", [](E e) -> const SpriteBuffer& { return e.bitmaps.icon_table[10]; },
       "...bc... / ..caab.. / .baaaac. / caaaaaab / bacbaaac / cb.caab. / ..baac.. / ...cb...",
       "abc", {7, 8, 15}},
      {"blank 11", [](E e) -> const SpriteBuffer& { return e.bitmaps.icon_table[11]; },
       "........ / ........ / ........ / ........ / ........ / ........ / ........ / ........",
       "", {}},
      {"blank 14", [](E e) -> const SpriteBuffer& { return e.bitmaps.icon_table[14]; },
       "........ / ........ / ........ / ........ / ........ / ........ / ........ / ........",
       "", {}},
      {"line", [](E e) -> const SpriteBuffer& { return e.bitmaps.icon_table[15]; },
       "........ / .....aa. / ....aa.. / ...aa... / ..aa.... / .aa..... / ........ / ........",
       "a", {8}},
      {"rectangle", [](E e) -> const SpriteBuffer& { return e.bitmaps.icon_table[16]; },
       "........ / .aaaaaa. / .abbbba. / .abbbba. / .abbbba. / .abbbba. / .aaaaaa. / ........",
       "ab", {7, 8}},
      {"ellipse", [](E e) -> const SpriteBuffer& { return e.bitmaps.icon_table[17]; },
       "........ / ...aa... / ..abba.. / .abbbba. / .abbbba. / ..abba.. / ...aa... / ........",
       "ab", {7, 8}},
      {"polygon", [](E e) -> const SpriteBuffer& { return e.bitmaps.icon_table[18]; },
       "........ / .a...... / .aa....a / .aba..aa / .abbaaba / .abbbbba / .abbbbba / .aaaaaaa",
       "ab", {7, 8}},
  };
  // clang-format on
  for (const BitmapSpec& s : specs) expect_bitmap(s.get(*ed), s);
}

TEST(StartupBitmaps, HardBrushIconsAreDiscsOfWhite) {
  ScratchDir dir;
  auto ed = started_editor();
  // Icon k - 1 has the radius k * k / 4. A radius of 0.25 lights the centre only, 1 adds its four
  // neighbours, and 6.25 exceeds the corner distance of 5.66, so the last icon is solid white.
  for (int k = 1; k <= 5; ++k) {
    const SpriteBuffer& icon = ed->bitmaps.icon_table[k - 1];
    // The size is asserted first because the pixel index below assumes nine columns and nine rows.
    ASSERT_EQ(sprite_width(icon), 9);
    ASSERT_EQ(sprite_height(icon), 9);
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        // The rim counts as inside: for k = 2 the offset (1, 0) has distance 1, equal to the
        // radius, and must be white.
        const bool in = std::sqrt(double(dx * dx + dy * dy)) <= k * k / 4.0;
        EXPECT_EQ(sprite_pixels(icon)[(dy + 4) * 9 + dx + 4], in ? 15 : 0)
            << "icon " << k - 1 << " offset " << dx << "," << dy;
      }
  }
}

TEST(StartupBitmaps, SoftBrushIconsBlendWhiteIntoBlack) {
  ScratchDir dir;
  auto ed = started_editor();
  // Icon 9 (R = 6): the centre is white, the corner offset (4, 4) at distance 5.66 blends with
  // weight (6 - 5.66) / 6, about 0.057, of white (63) into black: round(3.6) = 4 per channel,
  // nearest in the default palette is the dark grey 17 (5, 5, 5).
  const SpriteBuffer& icon = ed->bitmaps.icon_table[9];
  // Index 4 * 9 + 4 = 40 is the centre of the 9 x 9 icon, and 8 * 9 + 8 = 80 is its last pixel.
  EXPECT_EQ(sprite_pixels(icon)[4 * 9 + 4], 15);
  EXPECT_EQ(sprite_pixels(icon)[8 * 9 + 8], 17);
  // Icon 5 (R = 2): offsets at distance 2 or more are outside the disc.
  EXPECT_EQ(sprite_pixels(ed->bitmaps.icon_table[5])[4 * 9 + 6], 0);
}

// The editor screen after start-up, seen on the display after the first pass, checked against
// the fixed layout: boxes, scroll bars, tool strip, sub-tool grid, palette cells, mode icon,
// colour line and menu bar.
TEST(StartupScreen, LayoutMatchesTheFixedGeometry) {
  ScratchDir dir;
  Editor ed;
  // No key is pressed to cut the title short, so the wait has to outlast it. The mouse rests at
  // (300, 190), clear of the boxes and lines checked below.
  ASSERT_EQ(run_headless("mouse 300 190\nwait 145\n", &ed), 0);
  const Layer& s = ed.gk.layers[0];
  // Widening to int makes a failed check print a plain number instead of a character.
  auto px = [&](int x, int y) { return int(s[y * 320 + x]); };
  // Checks the one-pixel outline only, with both corners inclusive; what lies inside the box is
  // left to other checks.
  auto expect_box = [&](int x1, int y1, int x2, int y2, int colour, const char* what) {
    for (int x = x1; x <= x2; ++x) {
      EXPECT_EQ(px(x, y1), colour) << what << " top at x " << x;
      EXPECT_EQ(px(x, y2), colour) << what << " bottom at x " << x;
    }
    for (int y = y1; y <= y2; ++y) {
      EXPECT_EQ(px(x1, y), colour) << what << " left at y " << y;
      EXPECT_EQ(px(x2, y), colour) << what << " right at y " << y;
    }
  };
  // Neighbouring boxes share an edge: column 101 is both the canvas's right side and the vertical
  // bar's left. That leaves 1 to 100 in each direction for the canvas itself.
  expect_box(0, 0, 101, 101, 15, "canvas");
  expect_box(101, 0, 109, 101, 15, "vertical bar");
  expect_box(0, 101, 101, 109, 15, "horizontal bar");
  // The separators cut off an arrow field at each end of a bar, 8 pixels from the outer edge: 0 +
  // 8 and 101 - 8 = 93.
  for (int x = 101; x <= 109; ++x) EXPECT_EQ(px(x, 8), 15) << "separator";
  for (int x = 101; x <= 109; ++x) EXPECT_EQ(px(x, 93), 15) << "separator";
  for (int y = 101; y <= 109; ++y) EXPECT_EQ(px(8, y), 15) << "separator";
  for (int y = 101; y <= 109; ++y) EXPECT_EQ(px(93, y), 15) << "separator";
  EXPECT_EQ(px(105, 2), 15);  // up arrow tip
  EXPECT_EQ(px(102, 5), 15);
  EXPECT_EQ(px(105, 99), 15);  // down arrow tip
  EXPECT_EQ(px(2, 105), 15);   // left arrow tip
  EXPECT_EQ(px(99, 105), 15);  // right arrow tip
  // Troughs are empty at zoom 1.
  for (int y = 9; y <= 92; ++y)
    for (int x = 102; x <= 108; ++x) ASSERT_EQ(px(x, y), 0) << x << "," << y;
  // Buttons are ten pixels wide but step by nine, so they overlap by one column: button 0 spans 0
  // to 9 and button 1 spans 9 to 18. The stop square at 30 to 33 is therefore in button 3.
  for (int i = 0; i < 4; ++i) expect_box(9 * i, 111, 9 * i + 9, 119, 15, "frame button");
  for (int x = 30; x <= 33; ++x)
    for (int y = 114; y <= 116; ++y) EXPECT_EQ(px(x, y), 15) << "stop square";
  EXPECT_EQ(px(11, 113), 15);  // play triangle
  // The triangle points right: its tip reaches x 16 in the middle row, while the same column is
  // still clear two rows higher.
  EXPECT_EQ(px(16, 115), 15);
  EXPECT_EQ(px(16, 113), 0);
  // The tool boxes share edges too; the selected brush box is drawn white over its neighbour.
  expect_box(111, 12, 121, 22, 15, "selected tool box");
  // Tool 0 is the selected one and was checked above. Each side starts one row below the shared
  // edge, so tool 1 covers rows 23 to 32 and row 22, which belongs to the white box, is left out.
  for (int t = 1; t < 6; ++t) {
    for (int y = 23 + 10 * (t - 1); y <= 22 + 10 * t; ++y) {
      EXPECT_EQ(px(111, y), 8) << "tool box " << t;
      EXPECT_EQ(px(121, y), 8) << "tool box " << t;
    }
    for (int x = 111; x <= 121; ++x) EXPECT_EQ(px(x, 22 + 10 * t), 8) << "tool box " << t;
  }
  // An icon starts one pixel inside its box, here at (112, 13). Box 5 has its top edge at 62, so
  // its icon starts at 63 and row 1 is 13 + 51 = 64.
  EXPECT_EQ(px(112 + 7, 13 + 0), 8);    // brush icon's first row
  EXPECT_EQ(px(112 + 3, 13 + 51), 15);  // zoom icon row 1 of tool 5
  // Neighbouring sub-tool boxes share their edges; the selected one (brush 0) is drawn last.
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 5; ++r)
      for (int x = 10 * c; x <= 10 * c + 10; ++x)
        for (int y = 134 + 10 * r; y <= 144 + 10 * r; ++y) {
          // Boxes are 11 pixels wide and step by ten, so a shared edge is visited from both sides
          // and must meet the same expectation each time.
          const bool edge =
              x == 10 * c || x == 10 * c + 10 || y == 134 + 10 * r || y == 144 + 10 * r;
          // The limits on x and y matter because column 10 and row 144 run on past the selected
          // box, where they are grey again.
          const bool selected_edge =
              (x == 0 || x == 10 || y == 134 || y == 144) && x <= 10 && y <= 144;
          // Pixels inside a box belong to its icon and are not compared here.
          if (edge) {
            EXPECT_EQ(px(x, y), selected_edge ? 15 : 8) << "sub-tool grid at " << x << "," << y;
          }
        }
  expect_box(0, 185, 10, 195, 15, "mode button");
  expect_box(10, 185, 20, 195, 15, "spare button");
  // The icon starts at (1, 186), one pixel inside the button. Its first row is "a....bbbb", so
  // column 0 is 47, column 1 is clear and column 5, at x 6, is 79.
  EXPECT_EQ(px(1, 186), 47);  // mode icon 0, top-left pixel
  EXPECT_EQ(px(6, 186), 79);
  EXPECT_EQ(px(2, 186), 0);
  // Sixteen cells of four pixels fill 22 to 85, which leaves one pixel of border on either side.
  expect_box(21, 134, 86, 199, 15, "palette box");
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) {
      const int colour = i + 16 * j;
      // The outline of the current colour (47: column 15, row 2) sits on its cell's edge.
      const bool outlined = (i == 15 && j == 2);
      if (!outlined) {
        // Two opposite corners stand for each 4 x 4 cell: colour 17 (column 1, row 1) is read at
        // (26, 139) and (29, 142).
        EXPECT_EQ(px(22 + 4 * i, 135 + 4 * j), colour) << "palette cell " << colour;
        EXPECT_EQ(px(25 + 4 * i, 138 + 4 * j), colour) << "palette cell " << colour;
      }
    }
  // The offsets are 4 * 15 = 60 and 4 * 2 = 8, the position of column 15, row 2, and the outline
  // is drawn in colour 0.
  expect_box(22 + 60, 135 + 8, 25 + 60, 138 + 8, 0, "current colour outline");
  for (int x = 110; x <= 319; ++x) EXPECT_EQ(px(x, 10), 15) << "menu bar line at " << x;
  // "File" starts at (114, 1): the F's top row is set, the space before it is not.
  EXPECT_NE(px(114, 1) + px(115, 1) + px(116, 1), 0);
  EXPECT_EQ(px(113, 1), 0);
  // Colour line: "Color:" in colour 47, then 47 at (52, 122) in white.
  int colour_text = 0, number_text = 0;
  for (int y = 122; y < 130; ++y)
    for (int x = 1; x < 49; ++x) colour_text += px(x, y) == 47;
  for (int y = 122; y < 130; ++y)
    for (int x = 52; x < 76; ++x) number_text += px(x, y) == 15;
  // Counting lit pixels shows that text stands there in the right colour, not which glyphs it is
  // made of.
  EXPECT_GT(colour_text, 20);
  EXPECT_GT(number_text, 10);
}

TEST(StartupFatal, MissingPaletteFilePrintsItsMessageAndEnds) {
  // With no data files copied, the palette is already absent and nothing has to be removed.
  ScratchDir dir(false);
  std::ofstream("s.txt") << "wait 400\n";
  // The built program runs as a process of its own, since its exit status and console text are
  // what is tested. It inherits the scratch directory as its current one.
  const BinaryRun r = run_binary("--headless --script s.txt");
  EXPECT_EQ(r.status, 1);
  // run_binary merges standard output and standard error, so this one string must match both
  // together, in order.
  EXPECT_EQ(r.output,
            "\a :(  error: 53 \n"
            "Could not find 'default.pal'. \n"
            "Please make sure it is in the same directory as kved.exe\n"
            "dabwick: looked for 'default.pal' in " +
                fs::current_path().string() + "\n");
}

TEST(StartupFatal, MissingSettingsFileEndsWithError52OnScreenAndConsole) {
  ScratchDir dir;
  // The palette stays in place, so start-up gets past reading it and fails on the settings file
  // instead.
  std::remove("dabwik.prf");
  std::ofstream("s.txt") << "wait 500\n";
  const BinaryRun r = run_binary("--headless --script s.txt --screenshot shot.png");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output, std::string("\aSorry, but an error of type 52 occured. \n"
                                  "Please e-mail me with the details\nat ") +
                          kContactAddress + "\n" + "dabwick: looked for 'dabwik.prf' in " +
                          fs::current_path().string() + "\n");
}

// The name list that dabwik.prf names is read next; missing, it ends the start the same way.
TEST(StartupFatal, MissingNameListNamesItAndTheFolder) {
  ScratchDir dir;
  // dabwik.prf must stay, because it is what leads start-up to the name list.
  std::remove("names.txt");
  std::ofstream("s.txt") << "wait 500\n";
  const BinaryRun r = run_binary("--headless --script s.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output, std::string("\aSorry, but an error of type 52 occured. \n"
                                  "Please e-mail me with the details\nat ") +
                          kContactAddress + "\n" + "dabwick: looked for 'names.txt' in " +
                          fs::current_path().string() + "\n");
}

// Once the palette is read, a missing file (53) or path (76) only skips the failing step; any
// other code ends the program with its three lines shown in colour 47 on a cleared screen.
TEST(StartupErrorHandler, MissingFilesAndPathsAreSkippedOthersEndTheProgram) {
  ScratchDir dir;
  auto ed = started_editor();
  // Filling the screen with 9 marks it: an error that is skipped must leave each pixel at 9, and a
  // fatal one must wipe them all.
  ed->gk.layers[0].fill(9);
  for (int code : {kFileNotFound, kPathNotFound}) {
    testing::internal::CaptureStdout();
    handle_error(*ed, code);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << code;
    // A skipped error lets the program go on, so the key handler has to stay installed.
    EXPECT_TRUE(ed->gk.key_handler_installed) << code;
  }
  // ASSERT stops at the first wrong pixel, where EXPECT could report one failure for each pixel of
  // the screen.
  for (uint8_t v : ed->gk.layers[0]) ASSERT_EQ(v, 9);

  testing::internal::CaptureStdout();
  // EXPECT_THROW catches the exception here, so the lines after it still run and the capture
  // started above is ended.
  EXPECT_THROW(handle_error(*ed, kDiskFull), ProgramExit);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            std::string("\aSorry, but an error of type 61 occured. \n"
                        "Please e-mail me with the details\nat ") +
                kContactAddress + "\n");
  EXPECT_FALSE(ed->gk.key_handler_installed);
  const Layer& s = ed->gk.layers[0];
  for (int line = 0; line < 3; ++line) {
    int lit = 0;
    for (int y = 8 * line; y < 8 * line + 8; ++y)
      for (int x = 0; x < kScreenWidth; ++x) lit += s[y * kScreenWidth + x] == 47;
    EXPECT_GT(lit, 20) << "line " << line;
  }
  // Any 9 left over from the fill would show that the screen was not cleared before the text was
  // drawn.
  for (int i = 0; i < kLayerBytes; ++i) ASSERT_TRUE(s[i] == 0 || s[i] == 47) << i;
}
