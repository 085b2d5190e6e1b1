// `dabwick import`: an exported enemy comes back byte for byte; pictures made elsewhere are
// matched to the palette by the stated rule; existing enemies and inputs are never replaced
// unasked.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "batch_support.h"
#include "files/enemy_file.h"
#include "image_support.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

// Both names come without an ending: the enemy file is name.kve, its images are name/a0.spr and
// on. The loop runs over the full number of frames, so this fits enemies that fill every one.
void expect_same_enemy(const std::string& a, const std::string& b, const std::string& why) {
  EXPECT_EQ(file_bytes(a + ".kve"), file_bytes(b + ".kve")) << why;
  for (int f = 0; f < kFrameCount; ++f) {
    const std::string image = "/a" + std::to_string(f) + ".spr";
    // The original's image must exist before the bytes are compared, or two absent files could
    // pass for two equal ones.
    ASSERT_TRUE(fs::exists(a + image)) << why << image;
    EXPECT_EQ(file_bytes(a + image), file_bytes(b + image)) << why << image;
  }
}

// A 100 x 100 RGBA picture, transparent but for the pixels given.
struct Rgba {
  // Four bytes a pixel, red, green, blue, alpha, with zeros to start with, so an untouched pixel
  // has alpha 0 and imports as empty.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(100 * 100 * 4, 0);
  // Pixel (1, 40) starts at byte (40 * 100 + 1) * 4 = 16004. Coordinates outside 0..99 are not
  // caught and would write to another pixel or past the end.
  void set(int x, int y, std::array<uint8_t, 4> c) {
    std::copy(c.begin(), c.end(), bytes.begin() + (y * 100 + x) * 4);
  }
};

}  // namespace

TEST(BatchImport, AnExportedSheetComesBackByteForByte) {
  ScratchDir dir;
  // A full enemy puts every part of the format to the test: a box, text or move that the JSON
  // dropped or changed would show as a difference in the .kve bytes.
  std::unique_ptr<Editor> ed = full_enemy();
  ed->document_name = "full";
  ASSERT_TRUE(save_document(*ed).ok);
  const struct {
    const char* why;
    // The import arguments repeat neither the columns nor the scale of the export; both have to
    // come out of the JSON, since a wrong guess would cut the sheet in the wrong places.
    const char* export_args;
    const char* import_args;
  } cases[] = {
      {"a sheet of seven columns", "--sheet s.png --data s.json --columns 7",
       "s.png --data s.json"},
      {"a sheet at scale 3, the scale from the JSON", "--sheet s3.png --data s3.json --scale 3",
       "s3.png --data s3.json"},
      {"one picture a frame", "--frames 'f-{frame}.png' --data f.json",
       "--frames 'f-{frame}.png' --data f.json"},
      {"the json-hash layout under the old names",
       "--sheet h.png --data h.json --format "
       "json-hash --tag-format '{behaviour}'",
       "h.png --data h.json"},
  };
  for (const auto& c : cases) {
    // The enemy of the row before has to go, both folder and file: an import without --force
    // refuses an enemy that exists, and old images could hide ones that were not written.
    fs::remove_all("back");
    fs::remove("back.kve");
    const CommandRun out = run_dabwick(std::string("export full.kve ") + c.export_args);
    ASSERT_EQ(out.status, 0) << c.why << ": " << out.err;
    const CommandRun in = run_dabwick(std::string("import ") + c.import_args + " --to back.kve");
    ASSERT_EQ(in.status, 0) << c.why << ": " << in.err;
    EXPECT_EQ(in.err, "");
    // The enemy file is listed first and then its images in frame order, 43 lines for 42 frames.
    std::string listed = "back.kve\n";
    for (int f = 0; f < kFrameCount; ++f) listed += "back/a" + std::to_string(f) + ".spr\n";
    EXPECT_EQ(in.out, listed) << c.why;
    expect_same_enemy("full", "back", c.why);
  }
}

TEST(BatchImport, RgbaPixelsTakeTheNearestDrawingColour) {
  ScratchDir dir;
  write_palette("plain.pal", plain_colour);
  Rgba picture;
  // A colour is first brought to 6 bits a channel, value >> 2, and then goes to the entry with the
  // smallest sum of the three channel differences. For (63, 32, 0) that is 0 + 32 + 0 = 32 to red
  // and 30 + 1 + 33 = 64 to mid grey (33, 33, 33). Among equals the lowest index wins, and index 0
  // is never taken for an opaque pixel.
  const struct {
    int x;
    std::array<uint8_t, 4> rgba;
    int index;
  } cases[] = {
      {0, {255, 0, 0, 255}, 1},      // exactly red: 1, not the later 5
      {1, {0, 0, 0, 255}, 6},        // black is never drawn: the dark grey is nearest
      {2, {0, 0, 0, 127}, 0},        // alpha below 128: empty
      {3, {255, 255, 255, 128}, 4},  // alpha 128 counts
      {4, {3, 255, 1, 255}, 2},      // 8 bits to 6 by shifting: 3 and 1 are 0
      {5, {132, 132, 132, 255}, 7},  // mid grey: the lowest of its many equals
      {6, {128, 128, 128, 255}, 7},  // (32, 32, 32): 3 from mid grey, 66 from dark grey
      {7, {20, 20, 20, 255}, 6},     // (5, 5, 5): 15 from dark grey
      {8, {255, 128, 0, 255}, 1},    // (63, 32, 0): 32 from red, 64 from mid grey, 94 from white
      {9, {0, 0, 252, 200}, 3},      // blue, half transparent but opaque enough
  };
  // The cases lie side by side in row 40, one pixel each, so x also tells in a failure message
  // which case went wrong.
  for (const auto& c : cases) picture.set(c.x, 40, c.rgba);
  ASSERT_TRUE(write_rgba_png("rgba.png", 100, 100, picture.bytes));
  const CommandRun run = run_dabwick("import rgba.png --to rgba.kve --palette plain.pal");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ed = loaded("rgba");
  for (const auto& c : cases) EXPECT_EQ(frame_pixel(*ed, 0, c.x, 40), c.index) << "x " << c.x;
  // The pixel after the last case was never set, so it shows that the import adds nothing beside
  // the painted ones.
  EXPECT_EQ(frame_pixel(*ed, 0, 10, 40), 0);
}

TEST(BatchImport, IndexedPicturesIndexForIndexOnlyWithTheEnemysPalette) {
  ScratchDir dir;
  write_palette("plain.pal", plain_colour);
  std::vector<uint8_t> enemy_palette;  // plain.pal widened: 63 -> 255, 33 -> 134, 10 -> 40
  for (int i = 0; i < 256; ++i)
    for (int c : plain_colour(i)) enemy_palette.push_back(uint8_t((c << 2) | (c >> 4)));
  std::vector<uint8_t> pixels(100 * 100, 0);
  // Red and mid grey both occur more than once in plain.pal, so 5 and 200 can only survive if the
  // indices are taken over as they are; matching by colour would give 1 and 7.
  pixels[0] = 5;    // red again: kept as 5
  pixels[1] = 200;  // mid grey: kept as 200
  pixels[2] = 6;
  ASSERT_TRUE(write_indexed_png("same.png", 100, 100, enemy_palette, pixels));
  ASSERT_EQ(run_dabwick("import same.png --to same.kve --palette plain.pal").status, 0);
  auto ed = loaded("same");
  EXPECT_EQ(frame_pixel(*ed, 0, 0, 0), 5);
  EXPECT_EQ(frame_pixel(*ed, 0, 1, 0), 200);
  EXPECT_EQ(frame_pixel(*ed, 0, 2, 0), 6);

  // One colour off: the palette is another's, and every index goes by its colour.
  std::vector<uint8_t> other = enemy_palette;
  // Entry 255 is used by none of the three pixels, and still its changed red byte makes the
  // palette a different one. The whole table is compared, not just the colours in use.
  other[3 * 255] = 1;
  ASSERT_TRUE(write_indexed_png("other.png", 100, 100, other, pixels));
  ASSERT_EQ(run_dabwick("import other.png --to other.kve --palette plain.pal").status, 0);
  ed = loaded("other");
  // Now the colours decide: red goes to its first entry 1 and mid grey to 7. The dark grey stays
  // 6, as 40 >> 2 = 10 leads back to its exact colour.
  EXPECT_EQ(frame_pixel(*ed, 0, 0, 0), 1);
  EXPECT_EQ(frame_pixel(*ed, 0, 1, 0), 7);
  EXPECT_EQ(frame_pixel(*ed, 0, 2, 0), 6);
}

TEST(BatchImport, SheetsWithoutDataAreCutIntoCells) {
  ScratchDir dir;
  // The sheet is 3 cells by 2, so a pixel at (x, y) is entry y * 300 + x and belongs to cell y /
  // 100 * 3 + x / 100. Each painted cell has its own colour and place, so swapped cells or swapped
  // axes are noticed.
  std::vector<uint8_t> pixels(300 * 200, 0);
  pixels[5 * 300 + 5] = 61;        // cell 0
  pixels[7 * 300 + 100 + 3] = 62;  // cell 1
  pixels[150 * 300 + 50] = 63;     // cell 3: the second row begins with frame 3
  // Cells 4 and 5 stay empty: the sheet's spare room after the last frame.
  pixels[10 * 300 + 250] = 64;  // cell 2
  ASSERT_TRUE(write_indexed_png("cells.png", 300, 200, shipped_png_palette(), pixels));
  const CommandRun run = run_dabwick("import cells.png --to cells.kve");
  ASSERT_EQ(run.status, 0) << run.err;
  // Empty cells after the last painted one make no frames: six cells give four images.
  EXPECT_EQ(run.out, "cells.kve\ncells/a0.spr\ncells/a1.spr\ncells/a2.spr\ncells/a3.spr\n");
  const auto ed = loaded("cells");
  EXPECT_EQ(frame_pixel(*ed, 0, 5, 5), 61);
  EXPECT_EQ(frame_pixel(*ed, 1, 3, 7), 62);
  // Entry 10 * 300 + 250 is (250, 10) on the sheet, and with two cells to its left it becomes (50,
  // 10) of frame 2.
  EXPECT_EQ(frame_pixel(*ed, 2, 50, 10), 64);
  EXPECT_EQ(frame_pixel(*ed, 3, 50, 50), 63);
  // Without a JSON the speed is the settings' (the shipped 5), written on the speed line.
  const std::vector<uint8_t> kve = file_bytes("cells.kve");
  // The tail is 22 bytes: 5 for the speed line, 17 for the line of five zeros, line ends included.
  const std::string tail(kve.end() - 22, kve.end());
  EXPECT_EQ(tail, " 5 \r\n 0  0  0  0  0 \r\n");
}

TEST(BatchImport, RefusalsLeaveEverythingAsItWas) {
  // As with the export, status 2 is for a command line that is wrong by itself and status 1 for
  // one that the files at hand rule out. The rows on clashing names carry --force, since it allows
  // replacing the enemy but not a file that the import reads. One of them says --to bat without
  // the ending and still means bat.kve.
  const struct {
    const char* why;
    const char* args;
    int status;
    const char* err;
  } cases[] = {
      {"an existing enemy", "import two.png --to bat.kve", 1,
       "dabwick: bat.kve: exists; --force replaces the enemy\n"},
      {"a sheet named as the enemy's image", "import bat/a0.spr --to bat.kve --force", 1,
       "dabwick: bat/a0.spr: would replace bat/a0.spr, which the import reads\n"},
      {"data named as the enemy file", "import two.png --data bat.kve --to bat --force", 1,
       "dabwick: bat.kve: would replace bat.kve, which the import reads\n"},
      {"frames named as the enemy's images",
       "import --frames 'bat/a{frame}.spr' --to bat.kve --force", 1,
       "dabwick: bat/a0.spr: would replace bat/a0.spr, which the import reads\n"},
      {"a sheet of part cells", "import odd.png --to new.kve", 1,
       "dabwick: odd.png: 150 x 100 pixels is not a whole number of 100 x 100 cells\n"},
      {"an empty cell before a painted one", "import gap.png --to new.kve", 1,
       "dabwick: gap.png: frame 0 is empty, and the enemy would end before it\n"},
      {"nothing painted", "import blank.png --to new.kve", 1,
       "dabwick: blank.png: no frame holds a pixel\n"},
      {"not a picture", "import names.txt --to new.kve", 1, "dabwick: names.txt: not a PNG file\n"},
      {"no sheet", "import nope.png --to new.kve", 1, "dabwick: nope.png: not there\n"},
      {"no first frame", "import --frames 'nope-{frame}.png' --to new.kve", 1,
       "dabwick: nope-0.png: not there\n"},
      {"no --to", "import two.png", 2,
       "dabwick: import needs --to ENEMY.kve, the enemy to write\n"},
      {"two sheets", "import two.png gap.png --to new.kve", 2,
       "dabwick: import takes one sheet or --frames (try 'dabwick --help')\n"},
      {"a sheet and frames", "import two.png --frames 'x-{frame}.png' --to new.kve", 2,
       "dabwick: import takes one sheet or --frames (try 'dabwick --help')\n"},
      {"frames without the placeholder", "import --frames x.png --to new.kve", 2,
       "dabwick: --frames needs {frame} in the name, for the frame's number\n"},
      {"a wild scale", "import two.png --to new.kve --scale 9", 2,
       "dabwick: --scale takes a whole number 1..8\n"},
      {"a value to --force", "import two.png --to new.kve --force=yes", 2,
       "dabwick: option '--force' takes no value\n"},
  };
  for (const auto& c : cases) {
    // A new folder for each row, so a row that wrongly wrote something cannot spoil those after
    // it.
    ScratchDir dir;
    auto ed = std::make_unique<Editor>();
    document_reset(*ed);
    set_frame_px(*ed, 0, 1, 1, 9);
    ed->document_name = "bat";
    ASSERT_TRUE(save_document(*ed).ok);
    const std::vector<uint8_t> kve = file_bytes("bat.kve"), image = file_bytes("bat/a0.spr");
    const std::vector<uint8_t> shipped = shipped_png_palette();
    // two.png has a pixel in both of its cells, so it is a valid sheet, and the rows that use it
    // fail for their stated reason and not for the picture.
    std::vector<uint8_t> p(200 * 100, 0), odd(150 * 100, 1);
    p[0] = 1;
    p[150] = 2;
    write_indexed_png("two.png", 200, 100, shipped, p);
    write_indexed_png("odd.png", 150, 100, shipped, odd);
    std::vector<uint8_t> gap(200 * 100, 0);
    // Entry 150 lies in the second cell and the first stays empty. Leaving the empty frame out
    // would renumber the painted one, so the import refuses instead.
    gap[150] = 3;
    write_indexed_png("gap.png", 200, 100, shipped, gap);
    write_indexed_png("blank.png", 100, 100, shipped, std::vector<uint8_t>(100 * 100, 0));
    // Here the enemy's image becomes a real PNG, so the sheet could be read and the clash of names
    // is the one thing left to refuse. In the frames row the image is no PNG, and the clash is
    // still what gets reported.
    if (std::string(c.why) == "a sheet named as the enemy's image")
      fs::copy_file("two.png", "bat/a0.spr", fs::copy_options::overwrite_existing);
    // Read after the copy above, because this is the state the command finds and has to leave.
    const std::vector<uint8_t> image_now = file_bytes("bat/a0.spr");
    const CommandRun run = run_dabwick(c.args);
    EXPECT_EQ(run.status, c.status) << c.why;
    EXPECT_EQ(run.err, c.err) << c.why;
    EXPECT_EQ(run.out, "") << c.why;
    EXPECT_EQ(file_bytes("bat.kve"), kve) << c.why;
    EXPECT_EQ(file_bytes("bat/a0.spr"), image_now) << c.why;
    // Both the enemy file and its folder are looked for, since a folder made before the refusal
    // would be a leftover as well.
    EXPECT_FALSE(fs::exists("new.kve")) << c.why;
    EXPECT_FALSE(fs::exists("new")) << c.why;
  }
}

TEST(BatchImport, ForceReplacesAnExistingEnemyWhole) {
  ScratchDir dir;
  // The old enemy is as full as can be and the new one has a single frame, so anything carried
  // over from the old one stands out.
  std::unique_ptr<Editor> ed = full_enemy();
  ed->document_name = "full";
  ASSERT_TRUE(save_document(*ed).ok);
  std::vector<uint8_t> p(100 * 100, 0);
  p[0] = 1;
  ASSERT_TRUE(write_indexed_png("one.png", 100, 100, shipped_png_palette(), p));
  const CommandRun run = run_dabwick("import one.png --to full.kve --force");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "full.kve\nfull/a0.spr\n");
  EXPECT_TRUE(fs::exists("full/a0.spr"));
  EXPECT_FALSE(fs::exists("full/a1.spr"));  // frames after the last are gone, as Save leaves them
  const auto back = loaded("full");
  EXPECT_EQ(frame_pixel(*back, 0, 0, 0), 1);
  // The import had no JSON, so the behaviours of the old enemy must be gone too; --force replaces
  // and does not merge.
  EXPECT_EQ(back->st.behaviour_count, 0);
}

TEST(BatchImport, AJsonOfAnotherToolGivesItsCellsBoxesAndSpeed) {
  ScratchDir dir;
  std::vector<uint8_t> pixels(200 * 100, 0);
  // The JSON lists the right cell first, so the frames follow the order of its list and not that
  // of the cells in the sheet. Colours 70 and 71 tell the two apart.
  pixels[100 + 1] = 70;  // the right cell, which the JSON makes frame 0
  pixels[2] = 71;
  ASSERT_TRUE(write_indexed_png("two.png", 200, 100, shipped_png_palette(), pixels));
  // The slice "eyes" names no box of an enemy and has to be passed over without an error. The box
  // names come without the enemy's name in front, which the program's own exports write as in "bat
  // hit 2". The keys of "hit 1" are out of order on purpose.
  put_file("two.json", std::string(R"({"frames": [
      {"filename": "x 0", "frame": {"x": 100, "y": 0, "w": 100, "h": 100}, "duration": 143},
      {"filename": "x 1", "frame": {"x": 0, "y": 0, "w": 100, "h": 100}, "duration": 143}],
    "meta": {"app": "elsewhere", "scale": "1", "slices": [
      {"name": "eyes", "keys": [{"frame": 0, "bounds": {"x": 1, "y": 1, "w": 2, "h": 2}}]},
      {"name": "hit 1", "keys": [{"frame": 1, "bounds": {"x": 0, "y": 0, "w": 0, "h": 0}},
                                 {"frame": 0, "bounds": {"x": 10, "y": 20, "w": 5, "h": 6}}]},
      {"name": "attack 2", "keys": [{"frame": 0, "bounds": {"x": 0, "y": 0, "w": 100, "h": 100},
                                     "value": 9}]}]}})"));
  const CommandRun run = run_dabwick("import two.png --data two.json --to two.kve");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ed = loaded("two");
  EXPECT_EQ(frame_pixel(*ed, 0, 1, 0), 70);
  EXPECT_EQ(frame_pixel(*ed, 1, 2, 0), 71);
  const std::vector<uint8_t> kve = file_bytes("two.kve");
  const std::string text(kve.begin(), kve.end());
  // Frame 0: hit box 1 from the bounds (10, 20) 5 x 6, in use without a value, and attack box
  // 2 from its key. Frame 1: hit box 1 empty (bounds of no size, keys read in frame order),
  // attack box 2 as on frame 0: a key holds until the next one.
  const std::string frame0 =
      " 10  20  0  0  1 \r\n 14  25  0  0  0 \r\n"  // hit lines
      " 0  0  0  0  0 \r\n 0  0  99  99  9 \r\n";   // attack lines
  const std::string frame1 =
      " 0  0  0  0  0 \r\n 0  0  0  0  0 \r\n"
      " 0  0  0  0  0 \r\n 0  0  99  99  9 \r\n";
  // The two lines before the boxes are the frames' own rectangles, (1, 0) and (2, 0) with one
  // pixel each, again with the right cell first. Searching for the whole stretch as one string
  // checks the order of the lines too.
  EXPECT_NE(text.find(" 1  0  1  1 \r\n 2  0  1  1 \r\n" + frame0 + frame1 + " 0 \r\n"),
            std::string::npos)
      << text;
  // 143 ms a frame is 10.01 passes of 1/70 s: speed 10.
  EXPECT_EQ(text.substr(text.size() - 23), " 10 \r\n 0  0  0  0  0 \r\n");
}

TEST(BatchImport, AJsonThatNoEnemyCouldHoldIsRefused) {
  const std::string cell = R"({"frame": {"x": 0, "y": 0, "w": 100, "h": 100}})";
  // Wraps a piece of kv in a JSON whose frame list is valid, so the error can only come from kv.
  // The piece is pasted in as text and has to be JSON by itself, unless the row is meant to fail
  // on that.
  const auto with_kv = [&cell](const std::string& kv) {
    return R"({"frames": [)" + cell + R"(], "kv": )" + kv + "}";
  };
  // One frame more than an enemy can have, each a valid cell, so the count alone is at fault; the
  // behaviours below go one over their limit of 20 in the same way.
  std::string frames43 = R"({"frames": [)";
  for (int f = 0; f < 43; ++f) frames43 += (f ? "," : "") + cell;
  frames43 += "]}";
  std::string behaviours21 = "[";
  for (int b = 0; b < 21; ++b) behaviours21 += b ? ",{}" : "{}";
  behaviours21 += "]";
  // Many rows go just one step over a limit. A rotated frame swaps its sides, so 100 x 60 covers
  // 60 x 100, and from x 41 that ends at 101 on a sheet of 100. A trimmed part at 51 that is 50
  // wide ends at 101 as well. Bounds from x 90 may be 10 wide, not 11. And 1e39 fits a double but
  // not single precision, which ends near 3.4e38.
  const struct {
    std::string json;
    // What follows the name of the JSON file in the message; most of these give the path to the
    // faulty member, with list positions counted from 0.
    std::string err;
  } cases[] = {
      {R"({"frames": {"bat 0": {}}})", R"(frames["bat 0"].frame is missing)"},
      {R"({"frames": [)" + cell + R"(], "meta": {"frameTags": [{"from": 0, "to": 1}]}})",
       "meta.frameTags[0].to is not a whole number 0..0"},
      {R"({"frames": [{}]})", "frames[0].frame is missing"},
      {R"([1, 2])", "the JSON is not an object"},
      {frames43, "frames lists 43 frames; an enemy has at most 42"},
      {R"({"frames": [{"frame": {"x": 0, "y": 0, "w": 50, "h": 100}}]})",
       "frames[0] is 50 x 100, not a 100 x 100 cell (nor trimmed from one)"},
      {R"({"frames": [{"frame": {"x": 1, "y": 0, "w": 100, "h": 100}}]})",
       "frames[0] covers 100 x 100 pixels at 1, 0, beyond the 100 x 100 sheet"},
      // A packer's frames: each message names the frame and says what it is.
      {R"({"frames": [{"filename": "bat 7", "frame": {"x": 0, "y": 0, "w": 50, "h": 50},
          "trimmed": true, "spriteSourceSize": {"x": 0, "y": 0, "w": 50, "h": 50},
          "sourceSize": {"w": 101, "h": 100}}]})",
       R"(frames[0] ("bat 7") is trimmed from a picture of 101 x 100 (its sourceSize), larger )"
       "than a 100 x 100 cell"},
      {R"({"frames": [{"filename": "r", "frame": {"x": 41, "y": 0, "w": 100, "h": 60},
          "rotated": true, "trimmed": true, "spriteSourceSize": {"x": 0, "y": 20, "w": 100,
          "h": 60}, "sourceSize": {"w": 100, "h": 100}}]})",
       R"(frames[0] ("r"), rotated, covers 60 x 100 pixels at 41, 0, beyond the 100 x 100 sheet)"},
      {R"({"frames": [{"filename": "t", "frame": {"x": 0, "y": 0, "w": 50, "h": 50},
          "trimmed": true, "spriteSourceSize": {"x": 0, "y": 0, "w": 40, "h": 50},
          "sourceSize": {"w": 100, "h": 100}}]})",
       R"(frames[0] ("t") is trimmed to 50 x 50, but its spriteSourceSize is 40 x 50)"},
      {R"({"frames": [{"filename": "t", "frame": {"x": 0, "y": 0, "w": 50, "h": 50},
          "trimmed": true, "spriteSourceSize": {"x": 51, "y": 0, "w": 50, "h": 50},
          "sourceSize": {"w": 100, "h": 100}}]})",
       R"(frames[0] ("t") is trimmed to a part that reaches beyond its sourceSize)"},
      {R"({"frames": [{"filename": "t", "frame": {"x": 0, "y": 0, "w": 50, "h": 50},
          "trimmed": true}]})",
       R"(frames[0] ("t").spriteSourceSize is missing)"},
      {R"({"textures": [{"frames": []}, {"frames": []}]})",
       "textures lists 2 pictures; an import reads one sheet"},
      {R"({"frames": [{"frame": {"x": 0, "y": -1, "w": 100, "h": 100}}]})",
       "frames[0].frame.y is not a whole number 0..1048576"},
      {with_kv(R"({"behaviours": [{"steps": [{"frame": 42}]}]})"),
       "kv.behaviours[0].steps[0].frame is not a whole number -1..41"},
      {with_kv(R"({"behaviours": [{"steps": [{"frame": 2, "moves": [1, 2.5]}]}]})"),
       "kv.behaviours[0].steps[0].moves[1] is not a whole number -32768..32767"},
      {with_kv(R"({"behaviours": [{"text_a": "two\r\nlines"}]})"),
       "the texts of kv.behaviours[0] cannot be kept in an enemy file as they are"},
      {with_kv(R"({"behaviours": [{"text_b": "\u20ac"}]})"),
       "kv.behaviours[0].text_b is not text of characters 0..255"},
      {with_kv(R"({"behaviours": [{"text_b": "b", "extra": [1, 2, 3]}]})"),
       "kv.behaviours[0].extra is not four numbers"},
      {with_kv(R"({"behaviours": [{"text_b": "b", "extra": [1, 2, 3, 1e39]}]})"),
       "kv.behaviours[0].extra[3] is not a number within single precision"},
      {with_kv("{\"behaviours\": " + behaviours21 + "}"),
       "kv.behaviours lists 21 behaviours; an enemy has at most 20"},
      {with_kv(R"({"named_values": [{"value": 40000}]})"),
       "kv.named_values[0].value is not a whole number -32768..32767"},
      {with_kv(R"({"frame_delay": "fast"})"), "kv.frame_delay is not a whole number -32768..32767"},
      {R"({"frames": [)" + cell + R"(], "meta": {"scale": "two"}})",
       "meta.scale is not a whole number 1..8"},
      {R"({"frames": [)" + cell +
           R"(], "meta": {"slices": [{"name": "hit 2", "keys": [{"frame": 0,
              "bounds": {"x": 0, "y": 0, "w": 1, "h": 1}, "corners": {"x0": 100, "y0": 0,
              "x1": 0, "y1": 0}}]}]}})",
       "meta.slices[0].keys[0].corners.x0 is not a whole number 0..99"},
      {R"({"frames": [)" + cell +
           R"(], "meta": {"slices": [{"name": "hit 2", "keys": [{"frame": 0,
              "bounds": {"x": 90, "y": 0, "w": 11, "h": 1}}]}]}})",
       "meta.slices[0].keys[0].bounds.w is not a whole number 0..10"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    // The sheet is one valid cell with a painted pixel, so a row cannot be refused on account of
    // the picture.
    std::vector<uint8_t> pixels(100 * 100, 0);
    pixels[0] = 1;
    ASSERT_TRUE(write_indexed_png("one.png", 100, 100, shipped_png_palette(), pixels));
    put_file("d.json", c.json);
    const CommandRun run = run_dabwick("import one.png --data d.json --to new.kve");
    EXPECT_EQ(run.status, 1) << c.json;
    EXPECT_EQ(run.err, "dabwick: d.json: " + c.err + "\n") << c.json;
    EXPECT_FALSE(fs::exists("new.kve")) << c.json;
  }
  // What the JSON library says comes after the file's name.
  for (const char* json : {"{\"frames\": [", "{\"frames\": 1e400}"}) {
    // No one.png is made in this loop, and the message is still about d.json: the JSON is read
    // before the sheet is looked for.
    ScratchDir dir;
    put_file("d.json", std::string(json));
    const CommandRun run = run_dabwick("import one.png --data d.json --to new.kve");
    EXPECT_EQ(run.status, 1) << json;
    // Searching backwards from position 0 can match at the very start alone, so this tests the
    // beginning of the message. The rest is the JSON library's wording, which may change with its
    // version.
    EXPECT_EQ(run.err.rfind("dabwick: d.json: not JSON: ", 0), 0u) << run.err;
  }
}

TEST(BatchImport, FortyTwoFramePicturesAndNoMore) {
  // The program is not told how many pictures there are: it counts up from f-0.png, and with 42 of
  // them the absent f-42.png ends the run. With 43 that file exists and is one too many.
  for (int pictures : {42, 43}) {
    ScratchDir dir;
    for (int f = 0; f < pictures; ++f) {
      std::vector<uint8_t> p(100 * 100, 0);
      // Frame f has its pixel at x = f in colour f + 1, so both the place and the colour show
      // which picture became which frame: frame 41 has colour 42 at (41, 0).
      p[f] = static_cast<uint8_t>(1 + f);
      ASSERT_TRUE(
          write_indexed_png("f-" + std::to_string(f) + ".png", 100, 100, shipped_png_palette(), p));
    }
    const CommandRun run = run_dabwick("import --frames 'f-{frame}.png' --to many.kve");
    if (pictures == 42) {
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_TRUE(fs::exists("many/a41.spr"));
      EXPECT_EQ(frame_pixel(*loaded("many"), 41, 41, 0), 42);
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "dabwick: f-42.png: an enemy has at most 42 frames\n");
      // Too many pictures refuse the whole import; an enemy cut off after 42 frames would lose a
      // picture without anyone noticing.
      EXPECT_FALSE(fs::exists("many.kve"));
    }
  }
}

TEST(BatchImport, TheEnemyLandsWhereItsNameLeadsFromTheCurrentFolder) {
  ScratchDir dir;
  fs::create_directories("a/b");
  std::vector<uint8_t> p(100 * 100, 0);
  p[0] = 9;
  ASSERT_TRUE(write_indexed_png("a/b/s.png", 100, 100, shipped_png_palette(), p));
  // Run in a/b: two folders up is the scratch folder itself.
  const CommandRun run = run_dabwick("import s.png --to ../../new.kve", "env -C a/b");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "../../new.kve\n../../new/a0.spr\n");
  EXPECT_TRUE(fs::exists("new.kve"));
  EXPECT_TRUE(fs::exists("new/a0.spr"));
  // A program that dropped one or both of the leading ../ would write to one of these two places.
  EXPECT_FALSE(fs::exists("a/new.kve"));
  EXPECT_FALSE(fs::exists("a/b/new.kve"));
}

// Frame lines that reach the cell's edge (x 0, w 100) and boxes at the far corner survive the
// JSON; the speed of kv wins over the frames' durations.
TEST(BatchImport, AFrameFromEdgeToEdgeComesBack) {
  ScratchDir dir;
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  // A full row of pixels gives the widest rectangle there is, 100 from x 0, which a limit of 99 on
  // the width would refuse.
  for (int x = 0; x < 100; ++x) set_frame_px(*ed, 0, x, 50, 4);  // line 0 50 100 1
  set_frame_px(*ed, 1, 0, 0, 5);
  set_frame_px(*ed, 1, 99, 99, 6);  // line 0 0 100 100
  // The corners are reversed and on the outermost pixels, so both the order and the highest
  // coordinate, 99, have to come through the JSON.
  ed->data.boxes[kHitBox2][1] = {99, 99, 0, 0, 3};
  ed->st.frame_delay = 11;
  ed->document_name = "edge";
  ASSERT_TRUE(save_document(*ed).ok);
  ASSERT_EQ(run_dabwick("export edge.kve --sheet e.png --data e.json").status, 0);
  const std::vector<uint8_t> bytes = file_bytes("e.json");
  std::string json(bytes.begin(), bytes.end());
  // The search is in the raw text, so it also fixes how the rectangles are written: members in the
  // order x, y, w, h and no spaces between them.
  EXPECT_NE(json.find(R"({"x":0,"y":50,"w":100,"h":1})"), std::string::npos) << json;
  EXPECT_NE(json.find(R"({"x":0,"y":0,"w":100,"h":100})"), std::string::npos) << json;
  // Other durations than the speed's 157 ms: the speed still comes from kv.
  for (size_t at; (at = json.find("\"duration\":157")) != std::string::npos;)
    json.replace(at, 14, "\"duration\":999");
  put_file("e.json", json);
  const CommandRun run = run_dabwick("import e.png --data e.json --to back.kve");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(file_bytes("back.kve"), file_bytes("edge.kve"));
  EXPECT_EQ(file_bytes("back/a0.spr"), file_bytes("edge/a0.spr"));
  EXPECT_EQ(file_bytes("back/a1.spr"), file_bytes("edge/a1.spr"));
}
