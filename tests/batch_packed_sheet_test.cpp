// Sheets as packers and other tools write them, imported: frames trimmed and turned, a packer's
// order of 42 frames, Phaser 3's multi-atlas layout, tags played backwards and there and back,
// a slice keyed once. Each import is checked pixel by pixel, through the palette, against the
// pictures the sheet was made from.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "batch_support.h"
#include "files/enemy_file.h"
#include "image_support.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The colours of the shipped palette that no other index 1..255 shares, so that a picture of
// them is matched back without a warning.
const std::vector<int>& unshared_colours() {
  static const std::vector<int> colours = [] {
    std::vector<int> out;
    for (int i = 1; i < 256; ++i) {
      int sharing = 0;
      for (int j = 1; j < 256; ++j) sharing += shipped_colour(j) == shipped_colour(i);
      if (sharing == 1) out.push_back(i);
    }
    return out;
  }();
  return colours;
}

// Frame f of the source: a block of colours that change along x and y differently, so that a
// frame turned or mirrored or shifted by one shows; empty around it. Its bounds move with f, so
// that packers trim each frame differently.
struct Bounds {
  int x, y, w, h;
};
Bounds drawn_bounds(int f) { return {5 + f % 9, 8 + f % 5, 40 + f % 11, 25 + f % 13}; }
int source_pixel(int f, int x, int y) {
  const Bounds b = drawn_bounds(f);
  if (x < b.x || y < b.y || x >= b.x + b.w || y >= b.y + b.h) return 0;
  const std::vector<int>& colours = unshared_colours();
  return colours[(3 * x + 7 * y + 11 * f) % colours.size()];
}

// An RGBA sheet being made: each source index as the shipped palette shows it, 0 transparent.
struct Sheet {
  int width, height;
  std::vector<uint8_t> rgba;
  Sheet(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  void put(int x, int y, int index) {
    if (index == 0) return;
    const std::array<uint8_t, 3> c = shipped_colour(index);
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
  }
  // Frame f's part `part` (in source pixels) at (x, y); `rotated`: a quarter turn clockwise, as
  // free-tex-packer turns a frame (the part's w x h covers h x w of the sheet, source pixel
  // (u, v) of the part landing at (x + h - 1 - v, y + u)).
  void place(int f, Bounds part, int x, int y, bool rotated) {
    for (int v = 0; v < part.h; ++v)
      for (int u = 0; u < part.w; ++u) {
        const int index = source_pixel(f, part.x + u, part.y + v);
        if (rotated)
          put(x + part.h - 1 - v, y + u, index);
        else
          put(x + u, y + v, index);
      }
  }
  bool write(const std::string& path) const { return write_rgba_png(path, width, height, rgba); }
};

Json rect(int x, int y, int w, int h) { return {{"x", x}, {"y", y}, {"w", w}, {"h", h}}; }

// A frame as free-tex-packer's templates write it: `frame` the part's upright size, trimmed
// or not.
Json packed_frame(const std::string& name, int x, int y, Bounds part, bool rotated, bool trimmed) {
  return {{"filename", name},
          {"frame", rect(x, y, part.w, part.h)},
          {"rotated", rotated},
          {"trimmed", trimmed},
          {"spriteSourceSize", rect(part.x, part.y, part.w, part.h)},
          {"sourceSize", {{"w", 100}, {"h", 100}}},
          {"pivot", {{"x", 0.5}, {"y", 0.5}}}};
}

// Every pixel of frame f of the enemy shows what source frame `source` shows: empty where it
// is empty, else the same colour (an RGBA picture is matched to the palette by colour, so the
// index may be another with that colour).
void expect_frame_is_source(const Editor& ed, int f, int source) {
  int wrong = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const int want = source_pixel(source, x, y), got = frame_pixel(ed, f, x, y);
      const bool same =
          want == 0 ? got == 0 : got != 0 && shipped_colour(got) == shipped_colour(want);
      wrong += !same;
    }
  EXPECT_EQ(wrong, 0) << "frame " << f << " against source " << source;
}

std::vector<int> steps_of(const Editor& ed, int b) {
  std::vector<int> frames;
  for (int k = 1; k <= ed.data.behaviour_step_count[b]; ++k)
    frames.push_back(ed.data.step_frame[k][b]);
  return frames;
}

bool same_box(const BoxRecord& a, const BoxRecord& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.value == b.value;
}

}  // namespace

TEST(PackedSheet, TrimmedAndRotatedFramesComeBackUpright) {
  ScratchDir dir;
  // Frames 0 and 2 trimmed, 1 and 2 turned, 3 whole and untrimmed (free-tex-packer writes
  // trimmed false and the whole cell for a frame it could not trim).
  Sheet sheet(320, 220);
  const Bounds whole{0, 0, 100, 100};
  const struct {
    int x, y;
    bool rotated, trimmed;
  } placed[] = {
      {0, 0, false, true}, {60, 0, true, true}, {160, 0, true, true}, {210, 110, false, false}};
  Json frames = Json::array();
  for (int f = 0; f < 4; ++f) {
    const auto& p = placed[f];
    const Bounds part = p.trimmed ? drawn_bounds(f) : whole;
    sheet.place(f, part, p.x, p.y, p.rotated);
    frames.push_back(
        packed_frame("bat_" + std::to_string(f) + ".png", p.x, p.y, part, p.rotated, p.trimmed));
  }
  ASSERT_TRUE(sheet.write("packed.png"));
  const Json json = {{"frames", frames},
                     {"meta",
                      {{"app", "http://github.com/odrick/free-tex-packer"},
                       {"version", "0.3.9"},
                       {"image", "packed.png"},
                       {"format", "RGBA8888"},
                       {"size", {{"w", 320}, {"h", 220}}},
                       {"scale", 1}}}};
  put_file("packed.json", json.dump(1));
  const CommandRun run = run_dabwick("import packed.png --data packed.json --to bat.kve");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto ed = loaded("bat");
  for (int f = 0; f < 4; ++f) expect_frame_is_source(*ed, f, f);
}

TEST(PackedSheet, FortyTwoFramesInAPackersOrderAreNumberedByTheirNames) {
  ScratchDir dir;
  // The packer lists the frames by name as text: bat_0, bat_1, bat_10, bat_11 ... bat_9.
  std::vector<int> order;
  for (int f = 0; f < 42; ++f) order.push_back(f);
  std::sort(order.begin(), order.end(),
            [](int a, int b) { return std::to_string(a) < std::to_string(b); });
  ASSERT_EQ(order[2], 10);
  Sheet sheet(700, 600);
  Json frames = Json::array();
  for (size_t k = 0; k < order.size(); ++k) {
    const int f = order[k], x = static_cast<int>(k % 7) * 100, y = static_cast<int>(k / 7) * 100;
    const Bounds part = drawn_bounds(f);
    sheet.place(f, part, x, y, false);
    frames.push_back(packed_frame("bat_" + std::to_string(f) + ".png", x, y, part, false, true));
  }
  ASSERT_TRUE(sheet.write("packed.png"));
  put_file("packed.json", Json({{"frames", frames}}).dump());
  const CommandRun run = run_dabwick("import packed.png --data packed.json --to bat.kve");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "dabwick: packed.json: the frames are numbered by the numbers in their names "
            "(bat_0.png is frame 0), not by their order in the file\n");
  const auto ed = loaded("bat");
  for (int f = 0; f < 42; ++f) expect_frame_is_source(*ed, f, f);

  // Where two names hold one number, or one holds none, the file's order stands, as before.
  for (const char* odd : {"bat_1.png", "bat.png"}) {
    Json same = Json({{"frames", frames}});
    same["frames"][0]["filename"] = odd;  // bat_0.png's entry
    put_file("odd.json", same.dump());
    const CommandRun kept = run_dabwick("import packed.png --data odd.json --to odd.kve --force");
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(kept.err, "") << odd;
    const auto back = loaded("odd");
    for (size_t k = 0; k < order.size(); ++k)
      expect_frame_is_source(*back, static_cast<int>(k), order[k]);
  }
}

TEST(PackedSheet, APhaser3MultiAtlasImports) {
  ScratchDir dir;
  Sheet sheet(200, 100);
  Json frames = Json::array();
  for (int f = 0; f < 2; ++f) {
    sheet.place(f, drawn_bounds(f), 100 * f, 0, f == 1);
    frames.push_back(
        packed_frame("walk " + std::to_string(f), 100 * f, 0, drawn_bounds(f), f == 1, true));
  }
  ASSERT_TRUE(sheet.write("multi.png"));
  // What free-tex-packer's Phaser 3 template writes: the picture's frames under "textures".
  const Json json = {
      {"textures",
       {{{"image", "multi.png"},
         {"format", "RGBA8888"},
         {"size", {{"w", 200}, {"h", 100}}},
         {"scale", 1},
         {"frames", frames}}}},
      {"meta", {{"app", "http://github.com/odrick/free-tex-packer"}, {"version", "0.3.9"}}}};
  put_file("multi.json", json.dump(1));
  const CommandRun run = run_dabwick("import multi.png --data multi.json --to walk.kve");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ed = loaded("walk");
  for (int f = 0; f < 2; ++f) expect_frame_is_source(*ed, f, f);
}

TEST(PackedSheet, TagsPlayBackwardsThereAndBackAndRepeated) {
  ScratchDir dir;
  Sheet sheet(400, 100);
  Json frames = Json::array();
  for (int f = 0; f < 4; ++f) {
    sheet.place(f, {0, 0, 100, 100}, 100 * f, 0, false);
    frames.push_back({{"frame", rect(100 * f, 0, 100, 100)}, {"duration", 100}});
  }
  ASSERT_TRUE(sheet.write("tags.png"));
  // As Aseprite writes them; the repeat as a string, its way, or as a number.
  const Json tags = Json::parse(R"([
      {"name": "swing", "from": 0, "to": 3, "direction": "pingpong"},
      {"name": "back swing", "from": 1, "to": 3, "direction": "pingpong_reverse"},
      {"name": "walk back", "from": 0, "to": 2, "direction": "reverse"},
      {"name": "twice", "from": 2, "to": 3, "direction": "forward", "repeat": "2"},
      {"name": "two", "from": 0, "to": 1, "direction": "pingpong", "repeat": 2},
      {"name": "one", "from": 3, "to": 3, "direction": "pingpong"},
      {"name": "loops", "from": 1, "to": 2, "repeat": "0"}])");
  put_file("tags.json", Json({{"frames", frames}, {"meta", {{"frameTags", tags}}}}).dump());
  const CommandRun run = run_dabwick("import tags.png --data tags.json --to tags.kve");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ed = loaded("tags");
  for (int f = 0; f < 4; ++f) expect_frame_is_source(*ed, f, f);
  // There and back shows each end once, so that looping shows every step in turn.
  const std::vector<std::vector<int>> want = {
      {0, 1, 2, 3, 2, 1}, {3, 2, 1, 2}, {2, 1, 0}, {2, 3, 2, 3}, {0, 1, 0, 1}, {3}, {1, 2}};
  ASSERT_EQ(ed->st.behaviour_count, 7);
  for (int b = 1; b <= 7; ++b) EXPECT_EQ(steps_of(*ed, b), want[b - 1]) << tags[b - 1]["name"];
  EXPECT_EQ(ed->data.behaviour_text_a[2], "back swing");
}

TEST(PackedSheet, ASliceKeyHoldsUntilTheNext) {
  ScratchDir dir;
  Sheet sheet(400, 100);
  Json frames = Json::array();
  for (int f = 0; f < 4; ++f) {
    sheet.place(f, {0, 0, 100, 100}, 100 * f, 0, false);
    frames.push_back(
        {{"filename", "bat " + std::to_string(f)}, {"frame", rect(100 * f, 0, 100, 100)}});
  }
  ASSERT_TRUE(sheet.write("s.png"));
  // Hit box 1 keyed once on frame 1; attack box 1 from frame 0, ended by an empty key on 2.
  const Json slices = Json::parse(R"([
      {"name": "hit 1", "keys": [{"frame": 1, "bounds": {"x": 10, "y": 20, "w": 5, "h": 6}}]},
      {"name": "bat attack 1", "keys": [
        {"frame": 2, "bounds": {"x": 0, "y": 0, "w": 0, "h": 0}},
        {"frame": 0, "bounds": {"x": 1, "y": 2, "w": 3, "h": 4}}]}])");
  const BoxRecord none{}, hit{10, 20, 14, 25, 1}, attack{1, 2, 3, 5, 1};
  const struct {
    const char* app;
    std::array<BoxRecord, 4> hits, attacks;
  } cases[] = {
      {"Aseprite", {none, hit, hit, hit}, {attack, attack, none, none}},
      // This program's files of before held each key on its own frame only.
      {"Dabwick", {none, hit, none, none}, {attack, none, none, none}},
  };
  for (const auto& c : cases) {
    put_file("s.json",
             Json({{"frames", frames}, {"meta", {{"app", c.app}, {"slices", slices}}}}).dump());
    const CommandRun run = run_dabwick("import s.png --data s.json --to s.kve --force");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto ed = loaded("s");
    for (int f = 0; f < 4; ++f) {
      expect_frame_is_source(*ed, f, f);
      EXPECT_TRUE(same_box(ed->data.boxes[kHitBox1][f], c.hits[f])) << c.app << " frame " << f;
      EXPECT_TRUE(same_box(ed->data.boxes[kAttackBox1][f], c.attacks[f]))
          << c.app << " frame " << f;
    }
  }
}

namespace {

// Frames 0..3 (frame f has colour 20 + f at (f, f)) with these behaviours, saved as `name`:
//   1: 0 1 2 1   there and back     -> pingpong 0..2
//   2: 3 2 1 2   back and there     -> pingpong_reverse 1..3
//   3: 3 2 1 0   descending         -> reverse 0..3
//   4: 0 1 0 1   a run twice        -> forward 0..1, repeat 2
//   5: 0 2       no run             -> no tag
// Hit box 1 is the same on frames 0..2 and unused on 3; attack box 2 changes its value on 2.
void save_swinger(const std::string& name) {
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  for (int f = 0; f < 4; ++f) set_frame_px(*ed, f, f, f, 20 + f);
  for (int f = 0; f < 3; ++f) ed->data.boxes[kHitBox1][f] = {10, 20, 30, 40, 2};
  for (int f = 0; f < 4; ++f) ed->data.boxes[kAttackBox2][f] = {1, 2, 3, 4, f < 2 ? 5 : 6};
  const std::vector<std::vector<int>> steps = {
      {0, 1, 2, 1}, {3, 2, 1, 2}, {3, 2, 1, 0}, {0, 1, 0, 1}, {0, 2}};
  GameData& d = ed->data;
  ed->st.behaviour_count = static_cast<int>(steps.size());
  for (size_t b = 0; b < steps.size(); ++b) {
    d.behaviour_step_count[b + 1] = static_cast<int>(steps[b].size());
    for (size_t k = 0; k < steps[b].size(); ++k) d.step_frame[k + 1][b + 1] = steps[b][k];
  }
  ed->document_name = name;
  ASSERT_TRUE(save_document(*ed).ok);
}

Json json_file(const std::string& path) {
  const std::vector<uint8_t> bytes = file_bytes(path);
  return Json::parse(bytes.begin(), bytes.end());
}

}  // namespace

TEST(PackedSheet, ExportTagsEveryRunAndKeysSlicesWhereBoxesChange) {
  ScratchDir dir;
  save_swinger("bat");
  const CommandRun run = run_dabwick("export bat.kve --sheet bat.png --data bat.json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const Json j = json_file("bat.json");
  EXPECT_EQ(j["meta"]["frameTags"], Json::parse(R"([
      {"name": "bat behaviour 1", "from": 0, "to": 2, "direction": "pingpong"},
      {"name": "bat behaviour 2", "from": 1, "to": 3, "direction": "pingpong_reverse"},
      {"name": "bat behaviour 3", "from": 0, "to": 3, "direction": "reverse"},
      {"name": "bat behaviour 4", "from": 0, "to": 1, "direction": "forward", "repeat": "2"}])"));
  const Json& slices = j["meta"]["slices"];
  ASSERT_EQ(slices.size(), 4u);
  // Hit box 1 starts on frame 0 and ends on frame 3; attack box 2 changes on frame 2.
  EXPECT_EQ(slices[2]["name"], "bat hit 1");
  ASSERT_EQ(slices[2]["keys"].size(), 2u);
  EXPECT_EQ(slices[2]["keys"][0]["frame"], 0);
  EXPECT_EQ(slices[2]["keys"][1],
            Json::parse(R"({"frame": 3, "bounds": {"x":0,"y":0,"w":0,"h":0}})"));
  ASSERT_EQ(slices[1]["keys"].size(), 2u);
  EXPECT_EQ(slices[1]["keys"][0]["frame"], 0);
  EXPECT_EQ(slices[1]["keys"][1]["frame"], 2);
  EXPECT_EQ(slices[1]["keys"][1]["value"], 6);

  // Back with its "kv", byte for byte; without it, the tags give the same steps.
  ASSERT_EQ(run_dabwick("import bat.png --data bat.json --to back.kve").status, 0);
  EXPECT_EQ(file_bytes("back.kve"), file_bytes("bat.kve"));
  Json bare = j;
  bare.erase("kv");
  put_file("bare.json", bare.dump());
  const CommandRun in = run_dabwick("import bat.png --data bare.json --to bare.kve");
  ASSERT_EQ(in.status, 0) << in.err;
  const auto ed = loaded("bare");
  const std::vector<std::vector<int>> want = {
      {0, 1, 2, 1}, {3, 2, 1, 2}, {3, 2, 1, 0}, {0, 1, 0, 1}};
  ASSERT_EQ(ed->st.behaviour_count, 4);
  for (int b = 1; b <= 4; ++b) EXPECT_EQ(steps_of(*ed, b), want[b - 1]) << b;
  const BoxRecord hit{10, 20, 30, 40, 2};
  for (int f = 0; f < 4; ++f)
    EXPECT_TRUE(same_box(ed->data.boxes[kHitBox1][f], f < 3 ? hit : BoxRecord{})) << f;
}

TEST(PackedSheet, NamesAreTheEnemysOwnUnlessAskedOtherwise) {
  ScratchDir dir;
  save_swinger("bat");
  save_swinger("rat");
  ASSERT_EQ(run_dabwick("export bat.kve --sheet bat.png --data bat.json").status, 0);
  ASSERT_EQ(run_dabwick("export rat.kve --sheet rat.png --data rat.json").status, 0);
  EXPECT_EQ(json_file("bat.json")["animations"].begin().key(), "bat behaviour 1");
  EXPECT_EQ(json_file("rat.json")["animations"].begin().key(), "rat behaviour 1");
  EXPECT_EQ(json_file("rat.json")["meta"]["frameTags"][0]["name"], "rat behaviour 1");
  EXPECT_EQ(json_file("rat.json")["meta"]["slices"][0]["name"], "rat attack 1");

  const struct {
    const char* format;
    const char* tag;    // behaviour 1's tag, "" for a refusal
    const char* slice;  // hit box 2's slice, or the refusal
  } cases[] = {
      {"'{behaviour}'", "behaviour 1", "hit 2"},  // the names of before
      {"'enemy {title}: {behaviour}'", "enemy rat: behaviour 1", "enemy rat: hit 2"},
      {"'{title}'", "",
       "--tag-format must end with {behaviour}, so that each name says which "
       "behaviour or box it is"},
      {"'{frame} {behaviour}'", "", "--tag-format knows {title} and {behaviour}, not {frame}"},
  };
  for (const auto& c : cases) {
    const CommandRun run = run_dabwick(std::string("export rat.kve --sheet r.png --data r.json "
                                                   "--tag-format ") +
                                       c.format);
    if (*c.tag == '\0') {
      EXPECT_EQ(run.status, 2) << c.format;
      EXPECT_EQ(run.err, std::string("dabwick: ") + c.slice + "\n") << c.format;
      continue;
    }
    ASSERT_EQ(run.status, 0) << c.format << ": " << run.err;
    const Json j = json_file("r.json");
    EXPECT_EQ(j["meta"]["frameTags"][0]["name"], c.tag) << c.format;
    EXPECT_TRUE(j["animations"].contains(c.tag)) << c.format;
    EXPECT_EQ(j["meta"]["slices"][3]["name"], c.slice) << c.format;
    // The boxes come back under any such name.
    ASSERT_EQ(run_dabwick("import r.png --data r.json --to back.kve --force").status, 0);
    EXPECT_EQ(file_bytes("back.kve"), file_bytes("rat.kve")) << c.format;
  }
  const CommandRun alone = run_dabwick("export rat.kve --sheet r.png --tag-format '{behaviour}'");
  EXPECT_EQ(alone.status, 2);
  EXPECT_EQ(alone.err, "dabwick: --tag-format goes with --data\n");
}

TEST(PackedSheet, ASheetBeyond4096PixelsIsExportedWithAWarning) {
  ScratchDir dir;
  auto ed = full_enemy();
  ed->document_name = "full";
  ASSERT_TRUE(save_document(*ed).ok);
  const struct {
    const char* args;
    const char* warning;  // "" for none
  } cases[] = {
      {"--scale 5", ""},  // 8 columns of 500: 4000 x 3000
      // 6 columns of 600 (3600) in 7 rows: 4200 high; 5 rows of 600 would need 9 columns.
      {"--scale 6",
       "s.png: the sheet is 3600 x 4200 pixels, beyond the 4096 that WebGL and most "
       "graphics cards take; no --columns keeps 42 cells of 600 pixels within it, a "
       "smaller --scale does"},
      {"--scale 8",
       "s.png: the sheet is 4000 x 7200 pixels, beyond the 4096 that WebGL and most "
       "graphics cards take; no --columns keeps 42 cells of 800 pixels within it, a "
       "smaller --scale does"},
      // 42 columns of 100: 4200 wide; 21 columns in 2 rows keep it within.
      {"--columns 42",
       "s.png: the sheet is 4200 x 100 pixels, beyond the 4096 that WebGL and "
       "most graphics cards take; --columns 21 keeps it within"},
      {"--columns 40", ""},  // 4000 x 200
  };
  for (const auto& c : cases) {
    const CommandRun run = run_dabwick(std::string("export full.kve --sheet s.png ") + c.args);
    EXPECT_EQ(run.status, 0) << c.args;
    EXPECT_EQ(run.err, *c.warning ? std::string("dabwick: ") + c.warning + "\n" : "") << c.args;
  }
}
