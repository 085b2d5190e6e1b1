// `dabwick export`: sheets, frames and GIFs read back with libpng, nlohmann-json and giflib and
// compared with what the enemy holds; refusals and bad command lines write nothing.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "batch_support.h"
#include "files/enemy_file.h"
#include "image_support.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Three frames and one behaviour, saved the editor's way as `name` at speed 9:
//   frame 0: colour 5 at (0, 0), colour 200 at (99, 99)   -> line 0 0 100 100
//   frame 1: colour 7 at (10, 20), colour 8 at (12, 21)   -> line 10 20 3 2
//   frame 2: colour 9 at (50, 50)                          -> line 50 50 1 1
//   attack box 2 of frame 1: corners (50, 40) and (10, 20), value 7
//   behaviour 1: "walk", steps (frame 2, moves 1 -2), (no frame), (frame 0, moves 3 4), follows 1
//   named values 1..10
void save_bat(const std::string& name = "bat") {
  auto ed = std::make_unique<Editor>();
  // The reset comes first because the lines below set just what differs from an empty document.
  // Step 2 of the behaviour is never touched, so it stays as the reset left it and has to export
  // as a step without a frame.
  document_reset(*ed);
  set_frame_px(*ed, 0, 0, 0, 5);
  set_frame_px(*ed, 0, 99, 99, 200);
  set_frame_px(*ed, 1, 10, 20, 7);
  set_frame_px(*ed, 1, 12, 21, 8);
  set_frame_px(*ed, 2, 50, 50, 9);
  // The corners are given in reverse, lower right before upper left, so an export has to sort them
  // for the bounds and still hand them on unsorted as the corners.
  ed->data.boxes[kAttackBox2][1] = {50, 40, 10, 20, 7};
  GameData& d = ed->data;
  ed->st.behaviour_count = 1;
  d.behaviour_text_a[1] = "walk";
  d.behaviour_step_count[1] = 3;
  // The first index is the step and the second the behaviour, both counted from 1; the exported
  // JSON lists count from 0, so this step comes out as steps[0].
  d.step_frame[1][1] = 2;
  d.step_move_a[1][1] = 1;
  d.step_move_b[1][1] = -2;
  // Frame 0 is a real frame and must be told apart from a step without one, which exports as frame
  // -1.
  d.step_frame[3][1] = 0;
  d.step_move_a[3][1] = 3;
  d.step_move_b[3][1] = 4;
  // This fills the first of three follow slots; the other two stay 0, and the data test expects 1,
  // 0, 0.
  d.behaviour_follow[0][1] = 1;
  // Entry i holds the value i, so a list that starts one place too early or too late shows up in
  // the exported values.
  for (int i = 1; i <= 10; ++i) d.named_values[i] = i;
  ed->st.frame_delay = 9;
  ed->document_name = name;
  // A fatal assertion leaves this function but not the test that called it, so after a failed save
  // the caller goes on and fails again at its own checks.
  ASSERT_TRUE(save_document(*ed).ok);
}

// Pixels are palette indices, one byte each, stored row by row: (110, 20) in a picture 200 wide is
// entry 20 * 200 + 110 = 4110. The coordinates are not checked, so callers assert that the picture
// was read, and its size, beforehand.
int pixel(const PngRead& png, int x, int y) { return png.pixels[size_t(y) * png.width + x]; }

// Counts the pixels that are not index 0, the empty colour. Next to checks of single pixels, the
// total shows that nothing else was painted: the five pixels of save_bat give 5 at scale 1 and 5 *
// 9 = 45 at scale 3.
int painted(const std::vector<uint8_t>& pixels) {
  int n = 0;
  for (uint8_t p : pixels) n += p != 0;
  return n;
}

// The palette is a flat run of red, green and blue bytes, so colour i starts at 3 * i. The size is
// asserted before the loop because the loop reads up to byte 767, and the first wrong colour ends
// the comparison instead of listing up to 256 of them.
void expect_shipped_palette(const std::vector<uint8_t>& palette) {
  ASSERT_EQ(palette.size(), 3u * 256);
  for (int i = 0; i < 256; ++i) {
    const std::array<uint8_t, 3> c = shipped_colour(i);
    ASSERT_EQ(palette[3 * i], c[0]) << i;
    ASSERT_EQ(palette[3 * i + 1], c[1]) << i;
    ASSERT_EQ(palette[3 * i + 2], c[2]) << i;
  }
}

// Text that is not valid JSON makes parse throw, which googletest reports as a failure of the
// running test; an absent or empty file therefore cannot pass for an empty object.
Json json_file(const std::string& path) {
  const std::vector<uint8_t> bytes = file_bytes(path);
  return Json::parse(bytes.begin(), bytes.end());
}

// The nested pairs make a JSON object, not an array of arrays, and objects compare by key, so the
// order in which the program writes x, y, w and h does not matter here.
Json rect(int x, int y, int w, int h) { return {{"x", x}, {"y", y}, {"w", w}, {"h", h}}; }

}  // namespace

TEST(BatchExport, ASheetInRowsWithItsPaletteAndTransparentZero) {
  // The scratch folder has to stand before save_bat runs, since the enemy, the command's arguments
  // and the files read back are all named relative to the current folder.
  ScratchDir dir;
  save_bat();
  const CommandRun run = run_dabwick("export bat.kve --sheet bat.png --columns 2");
  EXPECT_EQ(run.status, 0) << run.err;
  // Standard output lists the files written, one a line, and standard error stays empty on
  // success; scripts can take the list as it is.
  EXPECT_EQ(run.out, "bat.png\n");
  EXPECT_EQ(run.err, "");
  const PngRead png = read_png_file("bat.png");
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png.bit_depth, 8);
  EXPECT_EQ(png.width, 200);  // two cells across, two rows for three frames
  EXPECT_EQ(png.height, 200);
  expect_shipped_palette(png.palette);
  // In a PNG the transparency list gives an alpha value a palette entry from index 0 on, and
  // entries past its end are opaque. One single 0 thus makes the empty colour clear and leaves
  // colours 1 to 255 solid.
  EXPECT_EQ(png.transparency, std::vector<uint8_t>{0});
  EXPECT_EQ(pixel(png, 0, 0), 5);
  EXPECT_EQ(pixel(png, 99, 99), 200);
  // Frame 1 fills the second cell of the first row, so its pixel (10, 20) moves right by 100.
  // Frame 2 opens the second row, and its (50, 50) moves down to (50, 150).
  EXPECT_EQ(pixel(png, 110, 20), 7);
  EXPECT_EQ(pixel(png, 112, 21), 8);
  EXPECT_EQ(pixel(png, 50, 150), 9);
  EXPECT_EQ(painted(png.pixels), 5);  // the fourth cell, after the last frame, stays empty
}

TEST(BatchExport, OneRowByDefaultAndEveryPixelAsASquareWhenScaled) {
  ScratchDir dir;
  save_bat();
  ASSERT_EQ(run_dabwick("export bat.kve --sheet s.png --scale 3").status, 0);
  const PngRead png = read_png_file("s.png");
  ASSERT_TRUE(png.ok);
  // Without --columns the three frames stand side by side: 3 * 100 pixels across, times 3 for the
  // scale, and one row of 100 * 3.
  EXPECT_EQ(png.width, 900);
  EXPECT_EQ(png.height, 300);
  // Pixel (10, 20) of frame 1 is (110, 20) on the unscaled sheet; times 3 it covers x 330 to 332
  // and y 60 to 62.
  for (int y = 60; y < 63; ++y)
    for (int x = 330; x < 333; ++x) EXPECT_EQ(pixel(png, x, y), 7) << x << "," << y;
  EXPECT_EQ(pixel(png, 333, 60), 0);  // frame pixel (11, 20) is empty
  // Pixel (99, 99) of frame 0 starts at 99 * 3 = 297, and (50, 50) of frame 2 at ((200 + 50) * 3,
  // 50 * 3) = (750, 150).
  EXPECT_EQ(pixel(png, 297, 297), 200);
  EXPECT_EQ(pixel(png, 750, 150), 9);
  EXPECT_EQ(painted(png.pixels), 5 * 9);
}

TEST(BatchExport, TheDataHoldsFramesSlicesAndWhatOnlyKvHas) {
  ScratchDir dir;
  save_bat();
  const CommandRun run = run_dabwick("export bat.kve --sheet bat.png --data bat.json --scale 2");
  ASSERT_EQ(run.status, 0) << run.err;
  // The sheet is listed before the data that describes it, whatever the order of writing.
  EXPECT_EQ(run.out, "bat.png\nbat.json\n");
  const Json j = json_file("bat.json");
  ASSERT_EQ(j["frames"].size(), 3u);
  // Cell rectangles are in pixels of the scaled picture: frame 1 starts at 100 * 2 = 200 and is
  // 200 wide.
  EXPECT_EQ(j["frames"][1]["frame"], rect(200, 0, 200, 200));
  EXPECT_EQ(j["frames"][2]["frame"], rect(400, 0, 200, 200));
  EXPECT_EQ(j["frames"][0]["duration"], 129);  // 9 passes of 1/70 s: 128.57 ms
  // A name that loaders telling layouts by meta.app (melonJS) take for a list of frames.
  EXPECT_EQ(j["meta"]["app"], "dabwick (texturepacker json-array, aseprite frameTags)");
  EXPECT_EQ(j["meta"]["image"], "bat.png");
  EXPECT_EQ(j["meta"]["size"], Json({{"w", 600}, {"h", 200}}));
  // The scale is a string, not a number; comparing with the number 2 would fail. An import without
  // --scale takes the scale from this entry.
  EXPECT_EQ(j["meta"]["scale"], "2");
  const Json& slices = j["meta"]["slices"];
  ASSERT_EQ(slices.size(), 4u);
  EXPECT_EQ(slices[0]["name"], "bat attack 1");
  EXPECT_EQ(slices[3]["name"], "bat hit 2");
  // A key where a box starts and where it ends: attack box 2 is in use on frame 1 only, so an
  // empty key ends it on frame 2; the other boxes have none.
  ASSERT_EQ(slices[1]["keys"].size(), 2u);
  EXPECT_EQ(slices[1]["keys"][1], Json({{"frame", 2}, {"bounds", rect(0, 0, 0, 0)}}));
  for (int s : {0, 2, 3}) EXPECT_EQ(slices[s]["keys"], Json::array()) << s;
  const Json& key = slices[1]["keys"][0];
  EXPECT_EQ(key["frame"], 1);
  // Corners (50, 40) and (10, 20) cover x 10..50 and y 20..40: 41 x 21 pixels, doubled.
  EXPECT_EQ(key["bounds"], rect(20, 40, 82, 42));
  EXPECT_EQ(key["value"], 7);
  // The corners keep the enemy's own order and are not scaled, unlike the bounds above. Sorting or
  // doubling them would lose what an import needs to give back the same box.
  EXPECT_EQ(key["corners"], Json({{"x0", 50}, {"y0", 40}, {"x1", 10}, {"y1", 20}}));
  const Json& kv = j["kv"];
  EXPECT_EQ(kv["frame_delay"], 9);
  // These rectangles are the smallest around the painted pixels of a frame, in frame pixels even
  // at scale 2. Frame 1 has pixels at (10, 20) and (12, 21), so it gets 12 - 10 + 1 = 3 across and
  // 21 - 20 + 1 = 2 down.
  EXPECT_EQ(kv["frame_lines"],
            Json({rect(0, 0, 100, 100), rect(10, 20, 3, 2), rect(50, 50, 1, 1)}));
  ASSERT_EQ(kv["behaviours"].size(), 1u);
  const Json& walk = kv["behaviours"][0];
  EXPECT_EQ(walk["text_a"], "walk");
  EXPECT_EQ(walk["text_b"], "");
  EXPECT_FALSE(walk.contains("extra"));  // the enemy file has none without a second text
  // The middle step is the one save_bat left alone: it is kept as frame -1 with zero moves instead
  // of being dropped, or the third step would move up a place.
  EXPECT_EQ(walk["steps"], Json::parse(R"([{"frame":2,"moves":[1,-2]},{"frame":-1,"moves":[0,0]},
                                            {"frame":0,"moves":[3,4]}])"));
  EXPECT_EQ(walk["follow"], Json({1, 0, 0}));
  ASSERT_EQ(kv["named_values"].size(), 10u);
  // The names are the shipped name list's eight.
  EXPECT_EQ(kv["named_values"][0], Json({{"name", "HitPts"}, {"value", 1}}));
  EXPECT_EQ(kv["named_values"][7], Json({{"name", "Jump"}, {"value", 8}}));
  // Values past the eight names have no name member at all, so the tenth entry is the bare value
  // 10.
  EXPECT_EQ(kv["named_values"][9], Json({{"value", 10}}));
}

TEST(BatchExport, OnePictureAFrame) {
  ScratchDir dir;
  save_bat();
  // The folder is made by hand because the program does not make one for its outputs: a missing
  // folder is refused with "no folder for it".
  fs::create_directory("out");
  const CommandRun run =
      run_dabwick("export bat.kve --frames 'out/bat-{frame}.png' --data out/bat.json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "out/bat-0.png\nout/bat-1.png\nout/bat-2.png\nout/bat.json\n");
  // One pixel a frame is enough to tell the three pictures apart, so a picture written under
  // another frame's number is caught.
  const int expected[3][3] = {{0, 0, 5}, {10, 20, 7}, {50, 50, 9}};  // x, y, colour
  for (int f = 0; f < 3; ++f) {
    const PngRead png = read_png_file("out/bat-" + std::to_string(f) + ".png");
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 100);
    EXPECT_EQ(png.height, 100);
    EXPECT_EQ(png.transparency, std::vector<uint8_t>{0});
    EXPECT_EQ(pixel(png, expected[f][0], expected[f][1]), expected[f][2]) << f;
  }
  const Json j = json_file("out/bat.json");
  EXPECT_EQ(j["frames"][1]["filename"], "bat-1.png");  // as seen from the JSON beside it
  // With one picture a frame, the cell is the whole picture and always starts at (0, 0), where a
  // sheet would have moved frame 1 to the right.
  EXPECT_EQ(j["frames"][1]["frame"], rect(0, 0, 100, 100));
  // There is no one sheet to name, so meta has no image; the pictures are named in the filename of
  // their frames.
  EXPECT_FALSE(j["meta"].contains("image"));
}

TEST(BatchExport, AnAnimatedGifOfABehaviourReadBackWithGiflib) {
  ScratchDir dir;
  save_bat();
  ASSERT_EQ(run_dabwick("export bat.kve --gif walk.gif --behaviour 1 --scale 2").status, 0);
  const GifRead gif = read_gif_file("walk.gif");
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, 200);
  EXPECT_EQ(gif.height, 200);
  // A loop count of 0 in a GIF means that it repeats without end.
  EXPECT_EQ(gif.loop_count, 0);
  expect_shipped_palette(gif.palette);
  // The steps show frame 2, no frame, frame 0.
  ASSERT_EQ(gif.frames.size(), 3u);
  for (const GifFrameRead& f : gif.frames) {
    EXPECT_EQ(f.delay, 13);  // 9 / 70 s is 12.86 hundredths
    EXPECT_EQ(f.transparent, 0);
    // Disposal 2 clears a frame's area before the next is drawn. Colour 0 is transparent, so
    // without the clearing the pixels of an earlier step would show through the later ones.
    EXPECT_EQ(f.disposal, 2);
    EXPECT_EQ(f.width, 200);
  }
  // At scale 2 pixel (50, 50) starts at (100, 100) in a row of 200, and its one pixel becomes a
  // square of 4.
  EXPECT_EQ(gif.frames[0].pixels[100 * 200 + 100], 9);
  EXPECT_EQ(painted(gif.frames[0].pixels), 4);
  // The step without a frame still takes its turn as an empty picture with the same delay; leaving
  // it out would shorten the animation.
  EXPECT_EQ(painted(gif.frames[1].pixels), 0);
  EXPECT_EQ(gif.frames[2].pixels[199 * 200 + 199], 200);
  // Frame 0 has two pixels, so 2 * 4 = 8, and none of the first step's colour 9 is left over.
  EXPECT_EQ(painted(gif.frames[2].pixels), 8);

  // Without --behaviour the GIF runs through the enemy's frames in their order, here at scale 1,
  // so pixel (10, 20) of frame 1 is entry 20 * 100 + 10.
  ASSERT_EQ(run_dabwick("export bat.kve --gif all.gif").status, 0);
  const GifRead all = read_gif_file("all.gif");
  ASSERT_TRUE(all.ok);
  ASSERT_EQ(all.frames.size(), 3u);  // frames 0, 1, 2
  EXPECT_EQ(all.frames[1].pixels[20 * 100 + 10], 7);
}

TEST(BatchExport, ThePaletteBesideTheEnemyOrTheOneNamed) {
  ScratchDir dir;
  fs::create_directory("sub");
  // The document name takes a backslash between folder and name, and the enemy lands as
  // sub/bat.kve, which the commands below name with a slash.
  save_bat("sub\\bat");
  // The two palettes differ from each other and from the shipped one, so the colours read back
  // tell which file was used. Taking i % 64 keeps the values within the 6 bits of a palette entry.
  write_palette("sub/default.pal", [](int i) { return std::array<int, 3>{i % 64, 63, 0}; });
  write_palette("alt.pal", [](int i) { return std::array<int, 3>{1, i % 64, 2}; });
  ASSERT_EQ(run_dabwick("export sub/bat.kve --sheet beside.png").status, 0);
  const PngRead beside = read_png_file("beside.png");
  ASSERT_TRUE(beside.ok);
  EXPECT_EQ(beside.palette[3 * 7], 7 << 2);  // 6-bit 7 widened: (7 << 2) | (7 >> 4)
  EXPECT_EQ(beside.palette[3 * 7 + 1], 255);
  ASSERT_EQ(run_dabwick("export sub/bat.kve --sheet named.png --palette alt.pal").status, 0);
  const PngRead named = read_png_file("named.png");
  ASSERT_TRUE(named.ok);
  // 33 widens to 132 | 2 = 134. The low bits come from the top of the value, so 63 reaches 255 and
  // not 252.
  EXPECT_EQ(named.palette[3 * 33 + 1], (33 << 2) | (33 >> 4));
  EXPECT_EQ(named.palette[3 * 33 + 2], 8);

  fs::remove("sub/default.pal");
  ASSERT_EQ(run_dabwick("export sub/bat.kve --sheet here.png").status, 0);  // the current folder's
  expect_shipped_palette(read_png_file("here.png").palette);
  // With the palette gone from both places there is nothing to fall back on, and the export has to
  // stop instead of making up colours.
  fs::remove("default.pal");
  const CommandRun none = run_dabwick("export sub/bat.kve --sheet none.png");
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err,
            "dabwick: no palette: default.pal is neither beside the enemy nor here (--palette FILE "
            "names one)\n");
  const CommandRun missing = run_dabwick("export sub/bat.kve --sheet none.png --palette no.pal");
  EXPECT_EQ(missing.err, "dabwick: no.pal: could not be read as a palette\n");
  EXPECT_FALSE(fs::exists("none.png"));
}

TEST(BatchExport, RefusalsAndBadCommandLinesWriteNothing) {
  // Status 2 answers a command line that breaks the rules by itself, such as --behaviour 21 when
  // 20 is the highest. Status 1 answers one that does not fit the files at hand, such as
  // --behaviour 2 for an enemy that has one. In the rows on clashing names {frame} counts from 0
  // and {frame1} from 1, so the last of three frames is o-2 in one and o-3 in the other.
  const struct {
    const char* args;
    int status;
    const char* err;
  } cases[] = {
      {"export bat.kve --sheet bat.kve", 1,
       "dabwick: bat.kve: would replace bat.kve, which the export reads\n"},
      {"export bat.kve --sheet o.png --data bat/a1.spr", 1,
       "dabwick: bat/a1.spr: would replace bat/a1.spr, which the export reads\n"},
      {"export bat.kve --gif ./default.pal", 1,
       "dabwick: ./default.pal: would replace default.pal, which the export reads\n"},
      {"export bat.kve --sheet o --data o", 1, "dabwick: o: named for two outputs\n"},
      {"export bat.kve --frames 'o-{frame}' --data o-2", 1,
       "dabwick: o-2: named for two outputs\n"},
      {"export bat.kve --frames 'o-{frame1}' --data o-3", 1,
       "dabwick: o-3: named for two outputs\n"},
      {"export bat.kve --sheet bat/a2.spr", 1,  // the last frame's image
       "dabwick: bat/a2.spr: would replace bat/a2.spr, which the export reads\n"},
      {"export bat.kve --sheet x.gif", 2,
       "dabwick: --sheet writes a PNG, but x.gif ends in .gif\n"},
      {"export bat.kve --gif x.PNG", 2, "dabwick: --gif writes a GIF, but x.PNG ends in .png\n"},
      {"export bat.kve --frames 'x{frame}.jpg'", 2,
       "dabwick: --frames writes PNGs, but x{frame}.jpg ends in .jpg\n"},
      {"export bat.kve --sheet x.png --data x.png", 2,
       "dabwick: --data writes JSON, but x.png ends in .png\n"},
      {"export bat.kve --sheet x.png --data -", 2,
       "dabwick: --data cannot go to the standard output ('-'); --sheet and --gif can\n"},
      {"export bat.kve --sheet x.png --filename-format '{frame}'", 2,
       "dabwick: --filename-format goes with --data\n"},
      {"export bat.kve --sheet x.png --data x.json --filename-format 'f{index}'", 2,
       "dabwick: --filename-format knows {title}, {frame} and {frame1}, not {index}\n"},
      {"export nope.kve --sheet o.png", 1, "dabwick: nope.kve: not there\n"},
      {"export gap.kve --sheet o.png", 1, "dabwick: gap.kve: a1.spr: missing\n"},
      {"export none.kve --sheet o.png", 1, "dabwick: none.kve: the enemy has no frames\n"},
      {"export bat.kve --gif o.gif --behaviour 2", 1,
       "dabwick: bat.kve: the enemy has no behaviour 2 (it has 1)\n"},
      {"export idle.kve --gif o.gif --behaviour 1", 1,
       "dabwick: idle.kve: behaviour 1 has no steps\n"},
      {"export bat.kve", 2, "dabwick: export needs one of --sheet, --frames and --gif\n"},
      {"export bat.kve --sheet o.png --gif o.gif", 2,
       "dabwick: export needs one of --sheet, --frames and --gif\n"},
      {"export --sheet o.png", 2, "dabwick: export takes one enemy file (try 'dabwick --help')\n"},
      {"export bat.kve gap.kve --sheet o.png", 2,
       "dabwick: export takes one enemy file (try 'dabwick --help')\n"},
      {"export bat.kve --frames o.png", 2,
       "dabwick: --frames needs {frame} in the name, for the frame's number\n"},
      {"export bat.kve --sheet o.png --columns 0", 2,
       "dabwick: --columns takes a whole number 1..42\n"},
      {"export bat.kve --sheet o.png --columns 43", 2,
       "dabwick: --columns takes a whole number 1..42\n"},
      {"export bat.kve --sheet o.png --scale 9", 2, "dabwick: --scale takes a whole number 1..8\n"},
      {"export bat.kve --sheet o.png --scale 0", 2, "dabwick: --scale takes a whole number 1..8\n"},
      {"export bat.kve --gif o.gif --behaviour 21", 2,
       "dabwick: --behaviour takes a whole number 1..20\n"},
      {"export bat.kve --gif o.gif --data o.json", 2,
       "dabwick: --data goes with --sheet or --frames\n"},
      {"export bat.kve --frames 'o-{frame}.png' --columns 2", 2,
       "dabwick: --columns goes with --sheet\n"},
      {"export bat.kve --sheet o.png --behaviour 1", 2, "dabwick: --behaviour goes with --gif\n"},
      {"export bat.kve --sheet o.png --sheet p.png", 2,
       "dabwick: option '--sheet' is given twice\n"},
      {"export bat.kve --sheet", 2, "dabwick: option '--sheet' needs a value\n"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    save_bat();
    // This enemy loses the image of its middle frame, for the row that expects "a1.spr: missing".
    save_bat("gap");
    fs::remove("gap/a1.spr");
    put_file("none.kve", std::string("-1 \r\n 0 \r\n") + " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n" +
                             " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
    save_bat("idle");
    put_file("idle.kve", [] {  // behaviour 1 with its steps taken out
      const std::vector<uint8_t> b = file_bytes("idle.kve");
      std::string t(b.begin(), b.end());
      // The search needs the empty second text after "walk", and the follow line is looked for
      // from there on. What lies between, the step count and the steps, gives way to a count of 0.
      // Should either piece not be found, the last substr gets npos and throws, so a changed file
      // format cannot pass unseen.
      const size_t at = t.find("walk\r\n\r\n");
      const size_t follow = t.find(" 1  0  0 \r\n", at);
      return t.substr(0, at) + "walk\r\n\r\n 0 \r\n" + t.substr(follow);
    }());
    // Counted after the fixtures are in place, so any entry added by the program changes the
    // number.
    const auto before = std::distance(fs::directory_iterator("."), fs::directory_iterator());
    const CommandRun run = run_dabwick(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), before)
        << c.args;
    // The count of entries would miss a file replaced in place, so the size of an image is checked
    // too; the 3 * 2 is frame 1's rectangle, 17 bytes in total.
    EXPECT_EQ(file_bytes("bat/a1.spr").size(), 7u + 4 + 3 * 2) << c.args;  // still the image
  }
}

// Every file below the current folder with its bytes.
std::map<std::string, std::vector<uint8_t>> everything_here() {
  // A map sorts by path, so two snapshots compare equal whatever order the folder is listed in.
  // Folders are entered with no bytes, which makes an added or removed folder count as a
  // difference too.
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& e : fs::recursive_directory_iterator("."))
    files[e.path().string()] =
        e.is_regular_file() ? file_bytes(e.path().string()) : std::vector<uint8_t>{};
  return files;
}

// Outputs are all written and synced before any is put in place: a failure at the last one
// leaves the files that were there as they were and adds none, not even a temporary file.
TEST(BatchExport, AFailureOnTheWayWritesNothing) {
  const struct {
    const char* why;
    // Runs after save_bat and before the snapshot, so what it puts in place, such as the old
    // sheet, is part of the state that has to survive.
    std::function<void()> prepare;
    const char* args;
    const char* err;
    const char* before = "";  // shell text run before the program
  } cases[] = {
      {"a folder where the last frame goes", [] { fs::create_directory("y2.png"); },
       "export bat.kve --frames 'y{frame}.png' --data y.json",
       "dabwick: y2.png: could not be written: a folder or another file is in the way\n"},
      {"no folder for the data", [] { put_file("x.png", std::string("old sheet")); },
       "export bat.kve --sheet x.png --data nodir/x.json",
       "dabwick: nodir/x.json: could not be written: no folder for it\n"},
      {"a write-protected data file",
       [] {
         put_file("ro.json", std::string("{}"));
         // On POSIX systems a rename over a read-only file needs just a writable folder, so the
         // refusal has to come from looking at the file's own permissions.
         fs::permissions("ro.json", fs::perms::owner_read | fs::perms::group_read);
       },
       "export bat.kve --frames 'z{frame}.png' --data ro.json",
       "dabwick: ro.json: could not be written: not allowed to write it\n"},
      // Files of at most 2,048 bytes: the sheet of three frames fits, the JSON does not.
      {"a file-size limit", [] { put_file("x.png", std::string("old sheet")); },
       "export bat.kve --sheet x.png --data x.json",
       "dabwick: x.json: could not be written: the disk is full\n", "ulimit -f 2;"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    save_bat();
    c.prepare();
    const auto before = everything_here();
    const CommandRun run = run_dabwick(c.args, c.before);
    EXPECT_EQ(run.status, 1) << c.why;
    EXPECT_EQ(run.err, c.err) << c.why;
    EXPECT_EQ(run.out, "") << c.why;
    EXPECT_EQ(everything_here(), before) << c.why;
  }
}

// SIGTERM at any moment of an export of 42 large frames: the export is either not begun (the
// signal came before the program could note it) or carried to its end; never some frames, never a
// temporary file left, never a damaged picture.
TEST(BatchExport, ATerminationSignalNeverLeavesHalfAnExport) {
  ScratchDir dir;
  auto ed = full_enemy();
  ed->document_name = "full";
  ASSERT_TRUE(save_document(*ed).ok);
  // The command is put together here and not left to run_dabwick because the script below has to
  // start it in the background and learn its process number.
  const std::string export_command =
      std::string(DABWICK_BINARY) + " export full.kve --frames 'out/f{frame}.png' --scale 8";
  fs::create_directory("out");
  // How long the whole export takes here; the signals are sent at moments across that time,
  // the later ones while the files are being written.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(std::system((export_command + " >/dev/null").c_str()), 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The delays run from 2/12 to 12/12 of the measured time: for an export of 0.6 s from 0.1 s to
  // 0.6 s in steps of 0.05 s. At the last one the export may be over, which is why the output of
  // kill is thrown away.
  for (int step = 2; step <= 12; ++step) {
    const std::string delay = std::to_string(seconds * step / 12);
    // The folder is emptied for each round, or the 42 pictures of an earlier round would pass for
    // those of this one.
    fs::remove_all("out");
    fs::create_directory("out");
    const std::string script = export_command + " >/dev/null 2>&1 & p=$!; sleep " + delay +
                               "; kill -TERM $p 2>/dev/null; wait $p";
    const int status = std::system(script.c_str());  // the shell's status is the export's
    ASSERT_TRUE(WIFEXITED(status)) << delay;
    // 0 means that the export was carried to its end in spite of the signal; 128 + SIGTERM is how
    // the shell reports a process that the signal ended.
    EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 128 + SIGTERM) << delay;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator("out")) names.push_back(e.path().filename());
    EXPECT_TRUE(names.empty() || names.size() == 42u) << delay << ": " << names.size() << " files";
    for (const std::string& name : names) {
      EXPECT_NE(name[0], '.') << delay << ": " << name;  // the temporary files are hidden ones
      EXPECT_TRUE(read_png_file("out/" + name).ok) << delay << ": " << name;
    }
  }
}

// The JSON names its pictures the way from its own folder, as other sprite tools resolve them.
TEST(BatchExport, TheDataNamesItsPicturesFromItsOwnFolder) {
  // The last word of args must be the name of the data file, since the loop reads the JSON from
  // there.
  const struct {
    const char* args;
    const char* member;
    const char* name;
  } cases[] = {
      {"--sheet s.png --data s.json", "image", "s.png"},
      {"--sheet a/s.png --data a/s.json", "image", "s.png"},
      {"--sheet a/s.png --data b/s.json", "image", "../a/s.png"},
      {"--sheet s.png --data b/s.json", "image", "../s.png"},
      {"--sheet a/s.png --data s.json", "image", "a/s.png"},
      {"--sheet ./a/../a/s.png --data b/../s.json", "image", "a/s.png"},
      {"--frames 'a/f{frame}.png' --data b/x.json", "frame 0", "../a/f0.png"},
      // lnk names deep/c/d: its folders are those the system finds through it.
      {"--sheet s.png --data lnk/s.json", "image", "../../../s.png"},
      {"--sheet lnk/../z.png --data b/z.json", "image", "../deep/c/z.png"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    save_bat();
    fs::create_directory("a");
    fs::create_directory("b");
    fs::create_directories("deep/c/d");
    // The link makes the text of a path and its real place differ: lnk/s.json lies in deep/c/d,
    // three folders down, and lnk/../z.png is deep/c/z.png, not z.png beside the link. Shortening
    // the text alone would give wrong names in both rows.
    fs::create_directory_symlink("deep/c/d", "lnk");
    const std::string args = c.args;
    ASSERT_EQ(run_dabwick("export bat.kve " + args).status, 0) << args;
    const std::string data = args.substr(args.rfind(' ') + 1);
    const Json j = json_file(data);
    const Json named =
        std::string(c.member) == "image" ? j["meta"]["image"] : j["frames"][0]["filename"];
    EXPECT_EQ(named, c.name) << args;
  }
}

TEST(BatchExport, AnEnemyWithoutASpeedLinePlaysAtTheSettingsSpeed) {
  ScratchDir dir;
  save_bat();
  std::vector<uint8_t> b = file_bytes("bat.kve");
  std::string t(b.begin(), b.end());
  // The last two lines are the speed (9) and the zeros; without them the file still opens.
  t = t.substr(0, t.rfind(" 9 \r\n"));
  put_file("bat.kve", t);
  ASSERT_EQ(run_dabwick("export bat.kve --sheet bat.png --data bat.json").status, 0);
  EXPECT_EQ(json_file("bat.json")["kv"]["frame_delay"], 5);       // the shipped dabwik.prf's speed
  EXPECT_EQ(json_file("bat.json")["frames"][0]["duration"], 71);  // 5000 / 70 = 71.43
}

TEST(BatchExport, AOneFrameEnemy) {
  ScratchDir dir;
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  set_frame_px(*ed, 0, 40, 60, 33);
  ed->document_name = "one";
  ASSERT_TRUE(save_document(*ed).ok);
  CommandRun run = run_dabwick("export one.kve --sheet one.png --data one.json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "one.png\none.json\n");
  const PngRead png = read_png_file("one.png");
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 100);
  EXPECT_EQ(png.height, 100);
  EXPECT_EQ(pixel(png, 40, 60), 33);
  EXPECT_EQ(painted(png.pixels), 1);
  const Json j = json_file("one.json");
  ASSERT_EQ(j["frames"].size(), 1u);
  EXPECT_EQ(j["frames"][0]["frame"], rect(0, 0, 100, 100));
  EXPECT_EQ(j["kv"]["frame_lines"], Json({rect(40, 60, 1, 1)}));
  // The same enemy serves all three kinds of output; with one frame the number in the name is 0.
  run = run_dabwick("export one.kve --frames 'f{frame}.png'");
  EXPECT_EQ(run.out, "f0.png\n");
  ASSERT_EQ(run_dabwick("export one.kve --gif one.gif").status, 0);
  const GifRead gif = read_gif_file("one.gif");
  ASSERT_TRUE(gif.ok);
  ASSERT_EQ(gif.frames.size(), 1u);
  EXPECT_EQ(gif.frames[0].pixels[60 * 100 + 40], 33);
}
