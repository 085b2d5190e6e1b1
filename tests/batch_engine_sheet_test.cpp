// Sheets that game engines play: behaviours as frame tags and animations, slices keyed where a
// box starts and ends, default rows within the common texture size, the json-hash layout and frame
// tags on import with the import's warnings, and the conventions of command-line tools (--version,
// "-" for the standard streams, padded frame numbers, extensions checked).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "batch_support.h"
#include "exchange/enemy_pictures.h"
#include "files/enemy_file.h"
#include "image_support.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// nlohmann-json throws when the text does not parse, so a damaged file ends the test there instead
// of yielding an empty value. This type keeps an object's members sorted by name, so comparisons
// through it say nothing of the order in the file.
Json json_file(const std::string& path) {
  const std::vector<uint8_t> bytes = file_bytes(path);
  return Json::parse(bytes.begin(), bytes.end());
}

// Four frames (frame f has colour 10 + f at (f, f)), saved as `name` at speed 7 with these
// behaviours, by their steps' frames (-1: a step without a frame):
//   1: 0 1 2     an ascending run        -> tag 0..2
//   2: 3         a run of one            -> tag 3..3
//   3: 1 1       a repeat                -> tag 1..1, repeat 2
//   4: 2 3 -1    a step without a frame  -> no tag
//   5: 2 1       descending              -> tag 1..2, reverse
//   6: (none)                            -> no tag
// Attack box 1 of frame 2 is drawn (value 4); hit box 2 of frame 3 is not in use but keeps its
// corners (value 0); every other box is empty.
void save_walker(const std::string& name = "bat") {
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  // Both the colour and the place depend on f, so a frame cut from the wrong cell, or two frames
  // swapped, cannot match by chance.
  for (int f = 0; f < 4; ++f) set_frame_px(*ed, f, f, f, 10 + f);
  ed->data.boxes[kAttackBox1][2] = {10, 20, 30, 40, 4};
  ed->data.boxes[kHitBox2][3] = {5, 6, 7, 8, 0};
  const std::vector<std::vector<int>> steps = {{0, 1, 2}, {3}, {1, 1}, {2, 3, -1}, {2, 1}, {}};
  GameData& d = ed->data;
  ed->st.behaviour_count = static_cast<int>(steps.size());
  for (size_t b = 0; b < steps.size(); ++b) {
    // Behaviours and steps count from 1 in the enemy's tables, frames from 0. For behaviour 4's
    // third step (b = 3, k = 2) the loop below stores -1 in step_frame[3][4].
    d.behaviour_step_count[b + 1] = static_cast<int>(steps[b].size());
    for (size_t k = 0; k < steps[b].size(); ++k) {
      d.step_frame[k + 1][b + 1] = steps[b][k];
      // The move is the step's own index, so steps differ even where their frames do not:
      // behaviour 3 shows frame 1 twice, with moves 0 and 1. A round trip that merged or reordered
      // them would change the enemy file.
      d.step_move_a[k + 1][b + 1] = static_cast<int>(k);
    }
  }
  ed->st.frame_delay = 7;
  ed->document_name = name;
  // A fatal assertion returns from this helper only, which is why it returns void. The calling
  // test goes on and then fails at its first command on the enemy.
  ASSERT_TRUE(save_document(*ed).ok);
}

Json tag(const char* name, int from, int to, const char* direction = "forward",
         const char* repeat = nullptr) {
  Json t = {{"name", name}, {"from", from}, {"to", to}, {"direction", direction}};
  if (repeat != nullptr) t["repeat"] = repeat;
  return t;
}

// Pixels are stored row by row, one byte each, so (3, 3) is byte 303. Both coordinates have to be
// within 0..99; everything but the one pixel is 0, the empty colour.
std::vector<uint8_t> cell_pixels(int colour, int x, int y) {
  std::vector<uint8_t> pixels(100 * 100, 0);
  pixels[y * 100 + x] = static_cast<uint8_t>(colour);
  return pixels;
}

}  // namespace

TEST(EngineSheet, BehavioursAreFrameTagsAndAnimations) {
  ScratchDir dir;
  save_walker();
  ASSERT_EQ(run_dabwick("export bat.kve --sheet bat.png --data bat.json").status, 0);
  const Json j = json_file("bat.json");
  // Named by the enemy's title, so that a second enemy's tags in one game are its own.
  EXPECT_EQ(j["meta"]["frameTags"],
            Json({tag("bat behaviour 1", 0, 2), tag("bat behaviour 2", 3, 3),
                  tag("bat behaviour 3", 1, 1, "forward", "2"),
                  tag("bat behaviour 5", 1, 2, "reverse")}));
  const Json& a = j["animations"];
  EXPECT_EQ(a.size(), 6u);  // every behaviour, tagged or not
  EXPECT_EQ(a["bat behaviour 1"], Json({"bat 0", "bat 1", "bat 2"}));
  EXPECT_EQ(a["bat behaviour 2"], Json({"bat 3"}));
  EXPECT_EQ(a["bat behaviour 3"], Json({"bat 1", "bat 1"}));  // repeats kept
  EXPECT_EQ(a["bat behaviour 4"], Json({"bat 2", "bat 3"}));  // the step without a frame has none
  EXPECT_EQ(a["bat behaviour 5"], Json({"bat 2", "bat 1"}));
  EXPECT_EQ(a["bat behaviour 6"], Json::array());
  for (int f = 0; f < 4; ++f) EXPECT_EQ(j["frames"][f]["filename"], "bat " + std::to_string(f));
}

TEST(EngineSheet, TheFilenameFormatNamesTheFramesAndTheirAnimations) {
  const struct {
    const char* format;
    const char* frame0;
    const char* frame3;
  } cases[] = {
      {"'{frame}'", "0", "3"},  // what Phaser's Aseprite loader looks up
      {"'{frame1}'", "1", "4"},
      {"'{title}-{frame:02}.png'", "bat-00.png", "bat-03.png"},
      {"'{title} {frame1:03}'", "bat 001", "bat 004"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    save_walker();
    const CommandRun run = run_dabwick(std::string("export bat.kve --sheet s.png --data s.json ") +
                                       "--filename-format " + c.format);
    ASSERT_EQ(run.status, 0) << c.format << ": " << run.err;
    const Json j = json_file("s.json");
    EXPECT_EQ(j["frames"][0]["filename"], c.frame0) << c.format;
    EXPECT_EQ(j["frames"][3]["filename"], c.frame3) << c.format;
    EXPECT_EQ(j["animations"]["bat behaviour 2"], Json({c.frame3})) << c.format;
  }
}

TEST(EngineSheet, AnEmptyBoxHasNoSliceKeyAndComesBackEmpty) {
  ScratchDir dir;
  save_walker();
  ASSERT_EQ(run_dabwick("export bat.kve --sheet bat.png --data bat.json --scale 2").status, 0);
  const Json slices = json_file("bat.json")["meta"]["slices"];
  ASSERT_EQ(slices.size(), 4u);
  // Attack box 1 of frame 2: x 10..30, y 20..40 at scale 2; a key holds until the next, so the
  // box's end on frame 3 is an empty key.
  EXPECT_EQ(slices[0]["keys"],
            Json::parse(R"([{"frame":2,"bounds":{"x":20,"y":40,"w":42,"h":42},"value":4,
                             "corners":{"x0":10,"y0":20,"x1":30,"y1":40}},
                            {"frame":3,"bounds":{"x":0,"y":0,"w":0,"h":0}}])"));
  EXPECT_EQ(slices[1]["keys"], Json::array());
  EXPECT_EQ(slices[2]["keys"], Json::array());
  // A box not in use that keeps its corners keeps its key, so that they come back; it is on
  // the last frame, so nothing ends it.
  ASSERT_EQ(slices[3]["keys"].size(), 1u);
  EXPECT_EQ(slices[3]["keys"][0]["frame"], 3);
  EXPECT_EQ(slices[3]["keys"][0]["value"], 0);

  const CommandRun in = run_dabwick("import bat.png --data bat.json --to back.kve");
  ASSERT_EQ(in.status, 0) << in.err;
  EXPECT_EQ(in.err, "");
  EXPECT_EQ(file_bytes("back.kve"), file_bytes("bat.kve"));
  for (int f = 0; f < 4; ++f) {
    const std::string image = "/a" + std::to_string(f) + ".spr";
    EXPECT_EQ(file_bytes("back" + image), file_bytes("bat" + image)) << image;
  }
}

TEST(EngineSheet, TheDefaultSheetStaysWithin4096Pixels) {
  // The expected numbers follow from how many cells of 100 * scale fit into 4,096 pixels. For 42
  // frames at scale 2 that is 20 a row; 42 frames then need 3 rows, and 42 / 3 gives 14 columns.
  // For 21 frames at scale 2 it is 2 rows, and 21 / 2 rounded up gives 11 columns.
  const struct {
    int frames, scale, columns, rows;
  } cases[] = {
      {3, 1, 3, 1},                    // one row, as before
      {40, 1, 40, 1},                  // 4,000 pixels: one row still fits
      {41, 1, 21, 2},                  // 4,100 would not: two rows, the frames spread evenly
      {42, 1, 21, 2}, {42, 2, 14, 3},  // 20 cells of 200 fit a row: three rows
      {42, 8, 5, 9},                   // 5 cells of 800 (4,000 pixels), 9 rows
      {20, 2, 20, 1}, {21, 2, 11, 2}, {1, 8, 1, 1},
  };
  for (const auto& c : cases) {
    // Columns given as 0 leave the choice to the layout; another number is taken as it is.
    const SheetLayout layout = sheet_layout(c.frames, 0, c.scale);
    EXPECT_EQ(layout.columns, c.columns) << c.frames << " at " << c.scale;
    EXPECT_EQ(layout.rows, c.rows) << c.frames << " at " << c.scale;
    // Only the width has this limit. The height may go past it, as with 9 rows of 800 pixels,
    // which are 7,200.
    EXPECT_LE(layout.width(), 4096);
  }
  EXPECT_EQ(sheet_layout(42, 42, 8).width(), 42 * 800);  // --columns still chooses

  ScratchDir dir;
  auto ed = full_enemy();
  ed->document_name = "full";
  ASSERT_TRUE(save_document(*ed).ok);
  // The same rule, now measured on the files the program writes. Width is columns * 100 * scale
  // and height is rows * 100 * scale: at scale 2, 14 * 200 = 2,800 by 3 * 200 = 600.
  const struct {
    int scale, width, height, columns;
  } sheets[] = {{1, 2100, 200, 21}, {2, 2800, 600, 14}, {8, 4000, 7200, 5}};
  for (const auto& s : sheets) {
    const std::string scale = std::to_string(s.scale);
    ASSERT_EQ(run_dabwick("export full.kve --sheet s.png --data s.json --scale " + scale).status,
              0);
    const PngRead png = read_png_file("s.png");
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, s.width) << scale;
    EXPECT_EQ(png.height, s.height) << scale;
    const Json j = json_file("s.json");
    EXPECT_EQ(j["meta"]["size"], Json({{"w", s.width}, {"h", s.height}})) << scale;
    // At scale 8 the 5 columns put frame 41 in column 41 % 5 = 1, so x is 800, and y is 7,200 -
    // 800 = 6,400. A wrong column count would show here even if the sheet's size were right.
    const Json& last = j["frames"][41]["frame"];  // frame 41 is in the last row
    const int cell = 100 * s.scale;
    EXPECT_EQ(
        last,
        Json({{"x", 41 % s.columns * cell}, {"y", s.height - cell}, {"w", cell}, {"h", cell}}))
        << scale;
  }
}

TEST(EngineSheet, ImportTakesTheJsonHashLayout) {
  ScratchDir dir;
  std::vector<uint8_t> pixels(200 * 100, 0);
  // Both marks are in the top row: this one is pixel (1, 0) of the right cell, the next is pixel
  // (2, 0) of the left cell.
  pixels[100 + 1] = 70;  // the right cell, the hash's first member
  pixels[2] = 71;
  ASSERT_TRUE(write_indexed_png("two.png", 200, 100, shipped_png_palette(), pixels));
  // Members in an order that sorting by name would change.
  put_file("two.json", std::string(R"({"frames": {
      "walk 9": {"frame": {"x": 100, "y": 0, "w": 100, "h": 100}, "duration": 100},
      "walk 10": {"frame": {"x": 0, "y": 0, "w": 100, "h": 100}, "duration": 100}},
    "meta": {"slices": [{"name": "hit 1", "keys": [{"frame": 1,
             "bounds": {"x": 10, "y": 20, "w": 5, "h": 6}}]}]}})"));
  const CommandRun run = run_dabwick("import two.png --data two.json --to two.kve");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  auto ed = std::make_unique<Editor>();
  ed->document_name = "two";
  ASSERT_TRUE(load_document(*ed).ok);
  // Frame 0 is the right cell because "walk 9" is the first member in the text. Sorting by name
  // would put "walk 10" first, and sorting by x would start with the left cell; either would swap
  // these two results.
  EXPECT_EQ(frame_pixel(*ed, 0, 1, 0), 70);
  EXPECT_EQ(frame_pixel(*ed, 1, 2, 0), 71);
  // The slice key has neither corners nor a value, so the box comes from its bounds: x1 is 10 + 5
  // - 1 = 14 and y1 is 20 + 6 - 1 = 25. The value becomes 1, which puts the box in use.
  const BoxRecord none{}, hit{10, 20, 14, 25, 1};
  const auto same = [](const BoxRecord& a, const BoxRecord& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.value == b.value;
  };
  EXPECT_TRUE(same(ed->data.boxes[kHitBox1][0], none));  // no key on frame 0: unused there
  EXPECT_TRUE(same(ed->data.boxes[kHitBox1][1], hit));
  const std::vector<uint8_t> kve = file_bytes("two.kve");  // 100 ms: 7 passes of 1/70 s
  // The last two lines are 22 bytes: 5 for the speed line and 17 for the five zeros, each with its
  // line end.
  EXPECT_EQ(std::string(kve.end() - 22, kve.end()), " 7 \r\n 0  0  0  0  0 \r\n");
}

TEST(EngineSheet, FrameTagsBecomeBehavioursWithoutKv) {
  ScratchDir dir;
  std::vector<uint8_t> pixels(400 * 100, 0);
  // Frame f is marked at (f, 0) with colour 20 + f, all in the picture's top row.
  for (int f = 0; f < 4; ++f) pixels[f * 100 + f] = static_cast<uint8_t>(20 + f);
  ASSERT_TRUE(write_indexed_png("four.png", 400, 100, shipped_png_palette(), pixels));
  std::string frames;
  // These frames have no name and no duration, and the import has to do with the rectangles alone.
  for (int f = 0; f < 4; ++f)
    frames += std::string(f ? "," : "") + R"({"frame": {"x": )" + std::to_string(f * 100) +
              R"(, "y": 0, "w": 100, "h": 100}})";
  put_file("four.json", R"({"frames": [)" + frames + R"(], "meta": {"frameTags": [
      {"name": "run", "from": 1, "to": 3, "direction": "forward"},
      {"name": "back", "from": 0, "to": 2, "direction": "reverse"},
      {"name": "idle", "from": 2, "to": 2}]}})");
  const CommandRun run = run_dabwick("import four.png --data four.json --to four.kve");
  ASSERT_EQ(run.status, 0) << run.err;
  auto ed = std::make_unique<Editor>();
  ed->document_name = "four";
  ASSERT_TRUE(load_document(*ed).ok);
  const GameData& d = ed->data;
  ASSERT_EQ(ed->st.behaviour_count, 3);
  // A reverse tag becomes steps that count down, 2, 1, 0, since a behaviour has no direction of
  // its own. The last tag leaves the direction out and is taken all the same.
  const struct {
    const char* name;
    std::vector<int> frames;
  } expected[] = {{"run", {1, 2, 3}}, {"back", {2, 1, 0}}, {"idle", {2}}};
  // Behaviours count from 1 and the table of expectations from 0, hence b - 1.
  for (int b = 1; b <= 3; ++b) {
    const auto& e = expected[b - 1];
    EXPECT_EQ(d.behaviour_text_a[b], e.name);
    ASSERT_EQ(d.behaviour_step_count[b], static_cast<int>(e.frames.size())) << e.name;
    for (size_t k = 0; k < e.frames.size(); ++k) {
      EXPECT_EQ(d.step_frame[k + 1][b], e.frames[k]) << e.name << " step " << k;
      // A tag says nothing of movement, so both moves of a step are 0.
      EXPECT_EQ(d.step_move_a[k + 1][b], 0);
      EXPECT_EQ(d.step_move_b[k + 1][b], 0);
    }
  }

  // With "kv" the enemy's own behaviours are taken and the tags are only the engines' view.
  save_walker();
  ASSERT_EQ(run_dabwick("export bat.kve --sheet bat.png --data bat.json").status, 0);
  ASSERT_EQ(run_dabwick("import bat.png --data bat.json --to back.kve").status, 0);
  // The export wrote two tags for six behaviours. Behaviours built from the tags would have lost
  // four of them and the moves, so equal bytes show that "kv" was used.
  EXPECT_EQ(file_bytes("back.kve"), file_bytes("bat.kve"));
}

TEST(EngineSheet, ATagThatNoBehaviourCouldHoldIsRefused) {
  std::string frames;
  for (int f = 0; f < 42; ++f)
    frames += std::string(f ? "," : "") + R"({"frame": {"x": 0, "y": 0, "w": 100, "h": 100}})";
  std::string tags21;
  for (int t = 0; t < 21; ++t) tags21 += std::string(t ? "," : "") + R"({"from": 0, "to": 0})";
  const struct {
    std::string tags;
    std::string err;
  } cases[] = {
      {R"([{"from": 0, "to": 30}])",
       "meta.frameTags[0] plays 31 steps (frames 0..30 forward); a behaviour has at most 30"},
      // There and back without the ends: 2 x 17 - 2 steps (16 frames, 30 steps, are taken).
      {R"([{"name": "walk", "from": 0, "to": 16, "direction": "pingpong"}])",
       "meta.frameTags[0] (\"walk\") plays 32 steps (frames 0..16 pingpong); a behaviour has at "
       "most 30"},
      {R"([{"from": 0, "to": 15, "repeat": "2"}])",
       "meta.frameTags[0] plays 32 steps (frames 0..15 forward, 2 times); a behaviour has at "
       "most 30"},
      {R"([{"from": 0, "to": 0, "repeat": "31"}])",
       "meta.frameTags[0].repeat is not a whole number 0..30"},
      {R"([{"from": 5, "to": 4}])", "meta.frameTags[0].to is not a whole number 5..41"},
      {R"([{"from": 0, "to": 42}])", "meta.frameTags[0].to is not a whole number 0..41"},
      {R"([{"to": 3}])", "meta.frameTags[0].from is missing"},
      {"[" + tags21 + "]", "meta.frameTags lists 21 tags; an enemy has at most 20"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    std::vector<uint8_t> pixels(100 * 100, 0);
    pixels[0] = 1;
    ASSERT_TRUE(write_indexed_png("one.png", 100, 100, shipped_png_palette(), pixels));
    put_file("d.json", R"({"frames": [)" + frames + R"(], "meta": {"frameTags": )" + c.tags + "}}");
    const CommandRun run = run_dabwick("import one.png --data d.json --to new.kve");
    EXPECT_EQ(run.status, 1) << c.tags;
    EXPECT_EQ(run.err, "dabwick: d.json: " + c.err + "\n") << c.tags;
    EXPECT_FALSE(fs::exists("new.kve"));
  }
  // 30 frames are a behaviour's most.
  ScratchDir dir;
  std::vector<uint8_t> pixels(100 * 100, 1);
  pixels[0] = 0;
  ASSERT_TRUE(write_indexed_png("one.png", 100, 100, shipped_png_palette(), pixels));
  std::string thirty;
  for (int f = 0; f < 30; ++f)
    thirty += std::string(f ? "," : "") + R"({"frame": {"x": 0, "y": 0, "w": 100, "h": 100}})";
  put_file("d.json", R"({"frames": [)" + thirty + R"(], "meta": {"frameTags": [
      {"from": 0, "to": 29}, {"from": 0, "to": 15, "direction": "pingpong_reverse"},
      {"from": 0, "to": 14, "repeat": "2"}, {"from": 3, "to": 3, "repeat": 30}]}})");
  const CommandRun run = run_dabwick("import one.png --data d.json --to new.kve");
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(EngineSheet, ImportWarnsOfWhatMayNotBeMeant) {
  ScratchDir dir;
  // Frame 1 is painted to its every pixel.
  std::vector<uint8_t> pixels(200 * 100, 0);
  pixels[0] = 9;
  // Columns 100 to 199 are the second cell. Frame 0 has a single painted pixel, so the warning has
  // to name frame 1 alone.
  for (int y = 0; y < 100; ++y)
    for (int x = 100; x < 200; ++x) pixels[y * 200 + x] = 3;
  ASSERT_TRUE(write_indexed_png("full.png", 200, 100, shipped_png_palette(), pixels));
  CommandRun run = run_dabwick("import full.png --to full.kve");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "dabwick: full.png: every pixel of frame 1 is painted: was the background left in?\n");
  // A warning does not stop the import: the status is 0 and all files are written, the enemy first
  // and then its images in frame order.
  EXPECT_EQ(run.out, "full.kve\nfull/a0.spr\nfull/a1.spr\n");

  // Colours 5 and 200 are one colour in this palette; an RGBA picture of it takes 5.
  write_palette("twin.pal", [](int i) {
    // The other entries repeat every 64 indices, but their green is 0 and no pixel here has such a
    // colour. The warning counts the entries that share the matched colour, not every repeat in
    // the palette.
    return i == 5 || i == 200 ? std::array<int, 3>{40, 50, 60}
                              : std::array<int, 3>{i % 8, 0, (i / 8) % 8};
  });
  std::vector<uint8_t> rgba(100 * 100 * 4, 0);
  for (int x = 0; x < 4; ++x) {
    uint8_t* p = &rgba[(10 * 100 + x) * 4];
    // The palette holds 6-bit values; shifted left by two, 40, 50 and 60 give these numbers.
    // Widened as further below they would be 162, 203 and 243, so the match also has to accept the
    // plain shift. Pixels left at alpha 0 are empty.
    p[0] = 160, p[1] = 200, p[2] = 240, p[3] = 255;
  }
  ASSERT_TRUE(write_rgba_png("twin.png", 100, 100, rgba));
  run = run_dabwick("import twin.png --to twin.kve --palette twin.pal");
  EXPECT_EQ(run.status, 0);
  // Four pixels share the colour and still make one warning, and the lower index wins over 200.
  EXPECT_EQ(run.err,
            "dabwick: twin.png: pixels match a colour that 2 palette entries share; index 5 was "
            "taken\n");
  // An indexed picture with this very palette is taken index for index: no colour is matched.
  std::vector<uint8_t> twin_palette;
  // Three bytes an entry, with the high bits repeated in the low ones so that 63 becomes 255: 40
  // becomes 160 | 2 = 162.
  for (int i = 0; i < 256; ++i)
    for (int c : i == 5 || i == 200 ? std::array<int, 3>{40, 50, 60}
                                    : std::array<int, 3>{i % 8, 0, (i / 8) % 8})
      twin_palette.push_back(static_cast<uint8_t>((c << 2) | (c >> 4)));
  ASSERT_TRUE(write_indexed_png("own.png", 100, 100, twin_palette, cell_pixels(200, 3, 3)));
  run = run_dabwick("import own.png --to own.kve --palette twin.pal");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");

  // One speed for all frames: durations other than its time are not kept. The JSON's speed
  // (kv.frame_delay 9: 129 ms) wins over the first frame's duration.
  ASSERT_TRUE(write_indexed_png("three.png", 300, 100, shipped_png_palette(), [] {
    std::vector<uint8_t> p(300 * 100, 0);
    p[0] = 1, p[100] = 2, p[200] = 3;
    return p;
  }()));
  // The durations are given as text. The last argument goes in after the frames array, so it has
  // to start with a comma or be empty.
  const auto three = [](const char* d0, const char* d1, const char* d2, const std::string& kv) {
    std::string json = R"({"frames": [)";
    const char* durations[] = {d0, d1, d2};
    for (int f = 0; f < 3; ++f)
      json += std::string(f ? "," : "") + R"({"frame": {"x": )" + std::to_string(f * 100) +
              R"(, "y": 0, "w": 100, "h": 100}, "duration": )" + durations[f] + "}";
    return json + "]" + kv + "}";
  };
  // Speed 9 is 9 / 70 s = 128.57 ms, which rounds to 129, so these durations agree with the speed
  // and nothing is said.
  put_file("d.json", three("129", "129", "129", R"(, "kv": {"frame_delay": 9})"));
  run = run_dabwick("import three.png --data d.json --to d.kve");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  put_file("e.json", three("500", "129", "60", R"(, "kv": {"frame_delay": 9})"));
  run = run_dabwick("import three.png --data e.json --to e.kve");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "dabwick: e.json: the durations of frames 0 and 2 are not kept: an enemy shows every "
            "frame for one time, 129 ms at speed 9\n");
  const std::vector<uint8_t> kve = file_bytes("e.kve");
  // The 9 comes from "kv"; the first frame's 500 ms would have given another speed.
  EXPECT_EQ(std::string(kve.end() - 22, kve.end()), " 9 \r\n 0  0  0  0  0 \r\n");
  // At speed 7 a frame lasts 7 / 70 s = 100 ms. The last frame's 90 ms would be 6.3 passes, so it
  // cannot be kept.
  put_file("f.json", three("100", "100", "90", ""));  // no kv: the first duration gives speed 7
  run = run_dabwick("import three.png --data f.json --to f.kve");
  EXPECT_EQ(run.err,
            "dabwick: f.json: the duration of frame 2 is not kept: an enemy shows every frame for "
            "one time, 100 ms at speed 7\n");
}

TEST(EngineSheet, TheStandardStreams) {
  ScratchDir dir;
  save_walker();
  // The sheet through a pipe: nothing but the PNG comes out.
  const std::string binary = DABWICK_BINARY;
  // Without pipefail the pipeline's status would be that of cat, and a failing export would pass.
  // It is an option of bash, hence the explicit shell. The error stream goes to a file so that it
  // can be checked apart from the picture.
  ASSERT_EQ(std::system(("bash -c 'set -o pipefail; " + binary +
                         " export bat.kve --sheet - --data bat.json 2>err.txt | cat >piped.png'")
                            .c_str()),
            0);
  EXPECT_EQ(file_bytes("err.txt").size(), 0u);
  const PngRead png = read_png_file("piped.png");
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 400);
  // Row 2 of a sheet 400 wide, at x = 200 + 2: frame 2's cell starts at 200.
  EXPECT_EQ(png.pixels[2 * 400 + 200 + 2], 12);  // frame 2's pixel (2, 2)
  const Json j = json_file("bat.json");
  EXPECT_FALSE(j["meta"].contains("image"));  // the sheet has no file name
  EXPECT_EQ(j["meta"]["size"], Json({{"w", 400}, {"h", 100}}));

  ASSERT_EQ(std::system(("bash -c 'set -o pipefail; " + binary +
                         " export bat.kve --gif - --behaviour 1 | cat >piped.gif'")
                            .c_str()),
            0);
  const GifRead gif = read_gif_file("piped.gif");
  ASSERT_TRUE(gif.ok);
  // One image for each of behaviour 1's steps 0, 1, 2.
  EXPECT_EQ(gif.frames.size(), 3u);

  // import - reads the sheet from the standard input.
  CommandRun run = run_dabwick("import - --data bat.json --to back.kve", "cat piped.png |");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(file_bytes("back.kve"), file_bytes("bat.kve"));
  run = run_dabwick("import - --to junk.kve", "echo nothing |");
  EXPECT_EQ(run.status, 1);
  // With no file to name, the message says "standard input" in its place.
  EXPECT_EQ(run.err, "dabwick: standard input: not a PNG file\n");
  EXPECT_FALSE(fs::exists("junk.kve"));
}

TEST(EngineSheet, PaddedAndOneBasedFrameNumbers) {
  ScratchDir dir;
  save_walker();
  CommandRun run = run_dabwick("export bat.kve --frames 'f{frame:02}-{frame1}.png'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "f00-1.png\nf01-2.png\nf02-3.png\nf03-4.png\n");
  run = run_dabwick("export bat.kve --frames '{title}{frame1:03}.png'");
  EXPECT_EQ(run.out, "bat001.png\nbat002.png\nbat003.png\nbat004.png\n");
  // Both numbers in a name belong to one frame, so the import has to fill them in together: f00-1,
  // then f01-2. Without JSON there are no boxes or behaviours to restore, so the pixels are
  // compared and not the enemy files.
  run = run_dabwick("import --frames 'f{frame:02}-{frame1}.png' --to back.kve");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "back.kve\nback/a0.spr\nback/a1.spr\nback/a2.spr\nback/a3.spr\n");
  auto ed = std::make_unique<Editor>();
  ed->document_name = "back";
  ASSERT_TRUE(load_document(*ed).ok);
  for (int f = 0; f < 4; ++f) EXPECT_EQ(frame_pixel(*ed, f, f, f), 10 + f);
}

TEST(EngineSheet, VersionAndHelp) {
  ScratchDir dir(false);
  const CommandRun version = run_dabwick("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "dabwick 1.0\n");
  EXPECT_EQ(version.err, "");
  const CommandRun help = run_dabwick("--help");
  for (const char* word :
       {"--version", "--filename-format", "{frame1}", "{frame:02}", "--sheet -", "import -"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

TEST(EngineSheet, TheJsonHashLayoutOnExportComesBackByteForByte) {
  ScratchDir dir;
  save_walker();
  const CommandRun run =
      run_dabwick("export bat.kve --sheet h.png --data h.json --format json-hash");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<uint8_t> bytes = file_bytes("h.json");
  // ordered_json keeps members in the order of the text. The hash layout's order is the order of
  // the frames, and the plain type would sort it away.
  const auto ordered = nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
  ASSERT_TRUE(ordered["frames"].is_object());
  std::vector<std::string> names;
  for (const auto& [name, frame] : ordered["frames"].items()) {
    names.push_back(name);
    // The member's name is the frame's name here, so a "filename" inside would say it twice.
    EXPECT_FALSE(frame.contains("filename")) << name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"bat 0", "bat 1", "bat 2", "bat 3"}));
  EXPECT_EQ(Json(ordered["frames"]["bat 3"]["frame"]),
            Json({{"x", 300}, {"y", 0}, {"w", 100}, {"h", 100}}));
  // The import is not told the layout; it has to see from the JSON that "frames" is an object.
  ASSERT_EQ(run_dabwick("import h.png --data h.json --to back.kve").status, 0);
  EXPECT_EQ(file_bytes("back.kve"), file_bytes("bat.kve"));

  const struct {
    const char* args;
    const char* err;
  } refusals[] = {
      {"--sheet x.png --format json-hash", "--format goes with --data\n"},
      {"--sheet x.png --data x.json --format xml", "--format takes json-array or json-hash\n"},
      {"--sheet x.png --data x.json --filename-format '{title}'",
       "--filename-format needs {frame} or {frame1}, so that every frame has a name of its own\n"},
  };
  // Status 2 marks a command line that cannot be run, found before the sheet is written. A format
  // of '{title}' alone would give every frame the same name, and in the hash layout a name is the
  // key.
  for (const auto& r : refusals) {
    const CommandRun bad = run_dabwick(std::string("export bat.kve ") + r.args);
    EXPECT_EQ(bad.status, 2) << r.args;
    EXPECT_EQ(bad.err, std::string("dabwick: ") + r.err) << r.args;
    EXPECT_FALSE(fs::exists("x.png")) << r.args;
  }
}
