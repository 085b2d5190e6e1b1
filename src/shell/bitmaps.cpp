// The built-in bitmaps: pointers, mode icons, panel icons, tool icons and sub-tool icons, drawn
// on the dialog page and grabbed, and the brush icons computed on the UI page.
#include "shell/bitmaps.h"

#include <cmath>

#include "effects/colour.h"

namespace {

// A bitmap as rows of characters; `colours` maps each letter to a palette index ('.' is 0).
struct BitmapRows {
  int width, height;
  // Must hold at least width * height characters, because the drawing loop indexes it without a
  // bounds check.
  const char* rows;  // height rows of width characters, concatenated
  // Paired with `colours` by position, so it needs at least as many characters as there are
  // colours.
  const char* letters;
  // The list only refers to its array. That array lives as long as the table it is written in,
  // here the whole program; a copy of a shorter-lived BitmapRows would be left dangling.
  std::initializer_list<int> colours;
};

// Steps through letters and colours together: in kArrowPointer '1' is the second letter and gives
// the second colour, 112. A character missing from the letters gives 0, the same as '.', so a
// typing slip in a table shows up as an empty pixel.
int colour_of(const BitmapRows& b, char c) {
  if (c == '.') return 0;
  const char* p = b.letters;
  for (int colour : b.colours) {
    if (*p == c) return colour;
    ++p;
  }
  return 0;
}

// Draws the bitmap at (0, 0) of the dialog page, every pixel including the empty ones, and
// grabs it, as start-up has always built them.
void draw_and_grab(Editor& ed, const BitmapRows& b, SpriteBuffer& out) {
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      set_pixel(ed.gk, kDialogLayer, x, y, colour_of(b, b.rows[y * b.width + x]));
  // Four elements more than one per pixel: the 8 by 13 arrow needs 4 + 104 = 108.
  out = SpriteBuffer(4 + b.width * b.height);
  // The corners are inclusive, hence the - 1; the area must match the size allocated above.
  grab_block(ed.gk, kDialogLayer, 0, 0, b.width - 1, b.height - 1, out);
}

// Pointer codes: 0 transparent, 1 the outline colour 112, 2 white.
// The bitmap tables keep one row of pixels a line.
// clang-format off
const BitmapRows kArrowPointer{8, 13,
                               "00000000"
                               "01000000"
                               "12100000"
                               "12210000"
                               "12221000"
                               "12222100"
                               "12222210"
                               "12222221"
                               "12222111"
                               "12122100"
                               "11012210"
                               "00001210"
                               "00000110",
                               "012",
                               {0, 112, 15}};

const BitmapRows kMagnifierPointer{8, 9,
                                   "00010000"
                                   "00121000"
                                   "01202100"
                                   "12000210"
                                   "01202100"
                                   "00122100"
                                   "00011210"
                                   "00000121"
                                   "00000010",
                                   "012",
                                   {0, 112, 15}};

// Letters are local to each entry: 'a' is 47 in the first three icons but 15 in the fourth.
const BitmapRows kModeIcons[4] = {
    {9, 9,
     "a....bbbb"
     "aa..bbbb."
     "aaabbbb.."
     "aaabbbb.."
     "aaabbba.."
     "aabbbaaaa"
     "aabbbaaaa"
     "aabbaaaaa"
     "abbbaaaaa",
     "ab",
     {47, 79}},
    {9, 9,
     "a........"
     "aa......."
     "aaab....."
     "aaabbb..."
     "aaabbba.."
     "aabbbaaaa"
     "aabbbaaaa"
     "aabbaaaaa"
     "abbbaaaaa",
     "ab",
     {47, 79}},
    {9, 9,
     "a....bbbb"
     "aa..bbbb."
     "aaaabbb.."
     "aaaaaab.."
     "aaaaaaa.."
     "aaaaaaaaa"
     "aaaaaaaaa"
     "aaaaaaaaa"
     "aaaaaaaaa",
     "ab",
     {47, 79}},
    {9, 9,
     "b........"
     "b.a.a.a.."
     "babcccca."
     "b.bcccc.."
     "babcccba."
     "b.cccbb.b"
     "bacccbbab"
     "b.a.a.a.b"
     "bbbbbbbbb",
     "abc",
     {15, 47, 79}},
};

const BitmapRows kPanelStateIcons[4] = {
    {8, 8,
     "....b..."
     "...b..a."
     "bbb....a"
     "b......a"
     "bbb....a"
     "...b..a."
     "....b..."
     "........",
     "ab",
     {47, 59}},
    {8, 8,
     "a...b.a."
     ".a.b.a.."
     "bbbaa..."
     "b..a...."
     "bbb.a..."
     ".a.b.a.."
     "a...b.a."
     "........",
     "ab",
     {47, 59}},
    {8, 8,
     "......aa"
     "......aa"
     ".aa...aa"
     ".aa....a"
     "....a..a"
     ".....a.a"
     ".......a"
     ".......a",
     "a",
     {59}},
    {8, 8,
     "a.....bb"
     ".a....bb"
     ".bb..abb"
     ".bbaa..b"
     "...ab..b"
     "..a..b.b"
     ".a....ab"
     "a......b",
     "ab",
     {47, 59}},
};

const BitmapRows kToolIcons[6] = {
    {8, 8,
     ".......a"
     "......aa"
     "....aaa."
     "...aaa.."
     "..bba..."
     ".bbb...."
     ".bbb...."
     ".bb.....",
     "ab",
     {8, 15}},
    {8, 8,
     "........"
     ".bababa."
     ".a....b."
     ".b....a."
     ".a....b."
     ".b....a."
     ".ababab."
     "........",
     "ab",
     {7, 15}},
    {8, 8,
     "...bb..."
     "..baab.."
     ".baaaab."
     "baaaaaab"
     "baaaaaab"
     ".baaaab."
     "..baab.."
     "...bb...",
     "ab",
     {7, 15}},
    {8, 8,
     "........"
     "....a..."
     "...a.a.."
     "..a...a."
     "..a...a."
     "..aaaaa."
     "..a...a."
     "..a...a.",
     "a",
     {15}},
    {8, 8,
     "........"
     "....b..."
     "....b..."
     ".a..b..."
     "..a.b.b."
     "aaaabb.b"
     "..a.b..b"
     ".a..bbb.",
     "ab",
     {47, 95}},
    {8, 8,
     "........"
     "..ccc..."
     ".c...c.."
     ".c...c.."
     ".c...c.."
     "..ccca.."
     ".....ba."
     "......ba",
     "abc",
     {7, 8, 15}},
};

const char kBlank8x8[] =
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........";

// Entry i lands in icon_table slot 10 + i. The four blanks fill slots 11 to 14 so that the shapes
// after them fall on 15 to 18. They can do without letters and colours because colour_of answers
// '.' before it looks at either.
const BitmapRows kSubToolIcons[9] = {
    {8, 8,
     "...bc..."
     "..caab.."
     ".baaaac."
     "caaaaaab"
     "bacbaaac"
     "cb.caab."
     "..baac.."
     "...cb...",
     "abc",
     {7, 8, 15}},
    {8, 8, kBlank8x8, "", {}},
    {8, 8, kBlank8x8, "", {}},
    {8, 8, kBlank8x8, "", {}},
    {8, 8, kBlank8x8, "", {}},
    {8, 8,
     "........"
     ".....aa."
     "....aa.."
     "...aa..."
     "..aa...."
     ".aa....."
     "........"
     "........",
     "a",
     {8}},
    {8, 8,
     "........"
     ".aaaaaa."
     ".abbbba."
     ".abbbba."
     ".abbbba."
     ".abbbba."
     ".aaaaaa."
     "........",
     "ab",
     {7, 8}},
    {8, 8,
     "........"
     "...aa..."
     "..abba.."
     ".abbbba."
     ".abbbba."
     "..abba.."
     "...aa..."
     "........",
     "ab",
     {7, 8}},
    {8, 8,
     "........"
     ".a......"
     ".aa....a"
     ".aba..aa"
     ".abbaaba"
     ".abbbbba"
     ".abbbbba"
     ".aaaaaaa",
     "ab",
     {7, 8}},
};
// clang-format on

}  // namespace

void build_bitmaps(Editor& ed) {
  Bitmaps& bm = ed.bitmaps;
  draw_and_grab(ed, kArrowPointer, bm.pointer_images[0]);
  draw_and_grab(ed, kMagnifierPointer, bm.pointer_images[1]);
  for (int i = 0; i < 4; ++i) draw_and_grab(ed, kModeIcons[i], bm.draw_mode_icons[i]);
  // The first mode icon also goes straight onto the UI page, so it has to be grabbed before this.
  stamp_block(ed.gk, kUiLayer, 1, 186, bm.draw_mode_icons[0]);
  for (int i = 0; i < 4; ++i) draw_and_grab(ed, kPanelStateIcons[i], bm.panel_state_icons[i]);
  for (int t = 0; t < 6; ++t) {
    draw_and_grab(ed, kToolIcons[t], bm.tool_icons[t]);
    // Boxes are 11 pixels high at a pitch of 10, so neighbours share an edge: the first spans rows
    // 12 to 22, the second 22 to 32. The 8 by 8 icon starts one pixel inside.
    draw_rect(ed.gk, kUiLayer, 111, 12 + 10 * t, 121, 22 + 10 * t, kColourBusy);
    stamp_block(ed.gk, kUiLayer, 112, 13 + 10 * t, bm.tool_icons[t]);
  }
}

void build_sub_tool_icons(Editor& ed) {
  // Slots 0 to 9 belong to build_brush_icons, so the two functions can fill the table without
  // overwriting each other.
  for (int i = 0; i < 9; ++i) draw_and_grab(ed, kSubToolIcons[i], ed.bitmaps.icon_table[10 + i]);
}

// Draws two columns of five icons on the UI page, centred on x = 5 and x = 15, and grabs each as a
// 9 by 9 block. Pixels outside a brush shape are not written, so the icons also pick up whatever
// the page already holds there. The palette must be loaded first, as the second column blends its
// colours.
void build_brush_icons(Editor& ed) {
  GraphicsKit& gk = ed.gk;
  for (int k = 1; k <= 5; ++k) {
    const int cy = 10 * k + 129;
    // The radius grows as 0.25, 1, 2.25, 4, 6.25. The smallest is a single pixel; the largest
    // exceeds the corner distance of about 5.66 and fills the whole square. The division must stay
    // fractional: with 2 in place of 2.25, the third brush would lose pixels such as (2, 1), at
    // distance 2.236.
    const double limit = k * k / 4.0;
    for (int dx = -4; dx <= 4; ++dx)
      for (int dy = -4; dy <= 4; ++dy)
        if (std::sqrt(double(dx * dx + dy * dy)) <= limit)
          set_pixel(gk, kUiLayer, 5 + dx, cy + dy, kColourWhite);
    // Hard brushes take slots 0 to 4, with room for 9 * 9 = 81 pixels.
    ed.bitmaps.icon_table[k - 1] = SpriteBuffer(4 + 81);
    grab_block(gk, kUiLayer, 1, 10 * k + 125, 9, 10 * k + 133, ed.bitmaps.icon_table[k - 1]);
  }
  // The soft brushes fade from entry 15 at the centre towards entry 0 at the rim.
  const Rgb6 white = ed.palette.entries[15], mix = ed.palette.entries[0];
  for (int k = 1; k <= 5; ++k) {
    const int r = k + 1, cy = 10 * k + 129;
    for (int dx = -r; dx <= r; ++dx) {
      for (int dy = -r; dy <= r; ++dy) {
        // Pixels exactly on the circle are left out too, which keeps the blend weight below above
        // zero.
        if (dx * dx + dy * dy >= r * r) continue;
        const float w = std::sqrt(float(dx * dx + dy * dy));
        int colour = kColourWhite;
        // The inner third of the radius is plain white; from there the weight falls linearly to
        // the rim. For k = 2, r is 3: only the centre is plain white, and a pixel at distance 1
        // gets a = 2/3, two parts white to one part entry 0. Each blend is then matched to a
        // palette colour, since the page stores indices.
        if (!(w < r / 3.0f)) {
          const float a = (r - w) / r;
          colour = nearest_colour(ed, round_even(a * white.r + (1 - a) * mix.r),
                                  round_even(a * white.g + (1 - a) * mix.g),
                                  round_even(a * white.b + (1 - a) * mix.b));
        }
        set_pixel(gk, kUiLayer, 15 + dx, cy + dy, colour);
      }
    }
    // Soft brushes take slots 5 to 9, following the hard ones.
    ed.bitmaps.icon_table[k + 4] = SpriteBuffer(4 + 81);
    // For k = 5 the disc reaches 5 pixels from its centre, one more than this block does, so its
    // outermost pixels stay on the page but not in the icon.
    grab_block(gk, kUiLayer, 11, 10 * k + 125, 19, 10 * k + 133, ed.bitmaps.icon_table[k + 4]);
  }
}
