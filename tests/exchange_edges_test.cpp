// The edges of the exchange formats and of the commands that write and read them: what a JSON
// may hold and what it may not, boxes and speeds that must survive a round trip, the warnings an
// import gives, and the limits of `export --gif --moves` and of output names, as
// docs/command-line.md states them.
#include <gtest/gtest.h>

#include <filesystem>

#include "batch_support.h"
#include "exchange/sheet_data.h"
#include "files/enemy_file.h"
#include "image_support.h"
#include "preview/moving_animation.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

std::string text_of(const std::string& path) {
  const std::vector<uint8_t> bytes = file_bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The last two lines of an enemy file: its speed, then the five zeros.
std::string speed_lines(int speed) {
  return " " + std::to_string(speed) + " \r\n 0  0  0  0  0 \r\n";
}

std::string cell_at(int x) {
  return R"({"frame": {"x": )" + std::to_string(x) + R"(, "y": 0, "w": 100, "h": 100}})";
}

// A JSON listing the cells at x = 0, 100 ... of a sheet one cell high, with `rest` after the list.
std::string listing(int cells, const std::string& rest = "") {
  std::string json = R"({"frames": [)";
  for (int f = 0; f < cells; ++f) json += (f ? "," : "") + cell_at(100 * f);
  return json + "]" + rest + "}";
}

// A sheet of `painted` painted cells in a row, then `empty` empty ones.
void write_row_sheet(const std::string& path, int painted, int empty = 0) {
  const int width = 100 * (painted + empty);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * 100, 0);
  for (int f = 0; f < painted; ++f) pixels[f * 100 + f % 100] = static_cast<uint8_t>(1 + f);
  ASSERT_TRUE(write_indexed_png(path, width, 100, shipped_png_palette(), pixels));
}

void save_enemy_of(Editor& ed, const std::string& name) {
  ed.document_name = name;
  ASSERT_TRUE(save_document(ed).ok) << name;
}

}  // namespace

// What an import of a JSON refuses and what it takes, as one table: the JSON beside a sheet of
// two painted cells and an empty third (x 0, 100 and 200), and the message the refusal gives
// after "dabwick: d.json: " ("" for a JSON that imports).
TEST(ExchangeEdges, WhatAJsonMayAndMayNotHold) {
  const std::string two = cell_at(0) + "," + cell_at(100);
  const auto frames = [](const std::string& list, const std::string& rest = "") {
    return R"({"frames": [)" + list + "]" + rest + "}";
  };
  const auto tags = [&](const std::string& tag) {
    return frames(two, R"(, "meta": {"frameTags": [)" + tag + "]}");
  };
  const auto kv = [&](const std::string& object) { return frames(two, R"(, "kv": )" + object); };
  const auto scale = [&](const std::string& value) {
    return frames(two, R"(, "meta": {"scale": )" + value + "}");
  };
  const auto behaviour = [&](const std::string& b) { return kv(R"({"behaviours": [)" + b + "]}"); };
  const auto frame_line = [&](int x, int w) {
    return kv(R"({"frame_lines": [{"x": )" + std::to_string(x) + R"(, "y": 0, "w": )" +
              std::to_string(w) + R"(, "h": 1}]})");
  };
  const struct {
    std::string why, json, err;
  } cases[] = {
      {"a tag of frames 0..1", tags(R"({"from": 0, "to": 1})"), ""},
      {"a tag from -1", tags(R"({"from": -1, "to": 1})"),
       "meta.frameTags[0].from is not a whole number 0..1"},
      {"a tag to the frame after the last", tags(R"({"from": 0, "to": 2})"),
       "meta.frameTags[0].to is not a whole number 0..1"},
      {"a tag whose name holds a line end: the behaviour has no text",
       tags(R"({"name": "two\nlines", "from": 0, "to": 1})"), ""},
      {"frame lines for both frames", kv(R"({"frame_lines": [{"x": 0, "y": 0, "w": 1, "h": 1},
          {"x": 0, "y": 0, "w": 1, "h": 1}]})"),
       ""},
      {"more frame lines than frames", kv(R"({"frame_lines": [{"x": 0, "y": 0, "w": 1, "h": 1},
          {"x": 0, "y": 0, "w": 1, "h": 1}, {"x": 5, "y": 5, "w": 5, "h": 5}]})"),
       ""},
      {"a frame line to the cell's edge", frame_line(50, 50), ""},
      {"a frame line past the cell's edge", frame_line(50, 51),
       "kv.frame_lines[0].w is not a whole number 0..50"},
      {"a frame of width 0", frames(R"({"frame": {"x": 0, "y": 0, "w": 0, "h": 100}})"),
       "frames[0].frame.w is not a whole number 1..1048576"},
      {"a frame 50 high", frames(R"({"frame": {"x": 0, "y": 0, "w": 100, "h": 50}})"),
       "frames[0] is 100 x 50, not a 100 x 100 cell (nor trimmed from one)"},
      {"a frame a row below the sheet",
       frames(R"({"frame": {"x": 0, "y": 1, "w": 100, "h": 100}})"),
       "frames[0] covers 100 x 100 pixels at 0, 1, beyond the 300 x 100 sheet"},
      {"a frame at the sheet's right end", frames(cell_at(200)),
       "frame 0 is empty, and the enemy would end before it"},
      {"a frame past the sheet's right end", frames(cell_at(201)),
       "frames[0] covers 100 x 100 pixels at 201, 0, beyond the 300 x 100 sheet"},
      {"a frame of height 0", frames(R"({"frame": {"x": 0, "y": 0, "w": 100, "h": 0}})"),
       "frames[0].frame.h is not a whole number 1..1048576"},
      {"scale \"1\"", scale(R"("1")"), ""},
      {"scale 1", scale("1"), ""},
      {"scale \"9\"", scale(R"("9")"), "meta.scale is not a whole number 1..8"},
      {"scale \"0\"", scale(R"("0")"), "meta.scale is not a whole number 1..8"},
      {"scale \"2x\"", scale(R"("2x")"), "meta.scale is not a whole number 1..8"},
      {"scale 9", scale("9"), "meta.scale is not a whole number 1..8"},
      {"four extra numbers", behaviour(R"({"text_b": "b", "extra": [1, 2, 3, 4]})"), ""},
      {"five extra numbers", behaviour(R"({"text_b": "b", "extra": [1, 2, 3, 4, 5]})"),
       "kv.behaviours[0].extra is not four numbers"},
      {"two follow numbers", behaviour(R"({"follow": [1, 2]})"),
       "kv.behaviours[0].follow is not three numbers"},
      {"four follow numbers", behaviour(R"({"follow": [1, 2, 3, 4]})"),
       "kv.behaviours[0].follow is not three numbers"},
      {"one move", behaviour(R"({"steps": [{"frame": 0, "moves": [1]}]})"),
       "kv.behaviours[0].steps[0].moves is not two numbers"},
      {"three moves", behaviour(R"({"steps": [{"frame": 0, "moves": [1, 2, 3]}]})"),
       "kv.behaviours[0].steps[0].moves is not two numbers"},
      {"a step of frame -1", behaviour(R"({"steps": [{"frame": -1}]})"), ""},
      {"a step of frame -2", behaviour(R"({"steps": [{"frame": -2}]})"),
       "kv.behaviours[0].steps[0].frame is not a whole number -1..41"},
      // The enemy file writes a text that starts with a quote in quotes, and reads it back as
      // the text up to the next quote: "b cannot be kept, in either text.
      {"text_b \"b", behaviour(R"({"text_b": "\"b"})"),
       "the texts of kv.behaviours[0] cannot be kept in an enemy file as they are"},
      {"text_a \"b", behaviour(R"({"text_a": "\"b"})"),
       "the texts of kv.behaviours[0] cannot be kept in an enemy file as they are"},
      {"text_a with a comma", behaviour(R"({"text_a": "a, b"})"), ""},
      {"an empty cell listed", frames(two + "," + cell_at(200)),
       "frame 2 is empty, and the enemy would end before it"},
      {"an empty cell listed first", frames(cell_at(200) + "," + two),
       "frame 0 is empty, and the enemy would end before it"},
      {"named values at their bounds", kv(R"({"named_values": [{"value": 1}, {"value": -32768}]})"),
       ""},
      {"a named value's name that is not text",
       kv(R"({"named_values": [{"name": 5, "value": 1}]})"),
       "kv.named_values[0].name is not text of characters 0..255"},
      {"a named value's name", kv(R"({"named_values": [{"name": "caf\u00e9", "value": 1}]})"), ""},
      {"eleven named values", kv(R"({"named_values": [{"value": 1},{"value": 1},{"value": 1},
          {"value": 1},{"value": 1},{"value": 1},{"value": 1},{"value": 1},{"value": 1},
          {"value": 1},{"value": 1}]})"),
       "kv.named_values lists 11 named values; an enemy has at most 10"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    write_row_sheet("s.png", 2, 1);
    put_file("d.json", c.json);
    const CommandRun run = run_dabwick("import s.png --data d.json --to new.kve");
    if (c.err.empty()) {
      EXPECT_EQ(run.status, 0) << c.why << ": " << run.err;
      EXPECT_TRUE(fs::exists("new.kve")) << c.why;
    } else {
      EXPECT_EQ(run.status, 1) << c.why;
      EXPECT_EQ(run.err, "dabwick: d.json: " + c.err + "\n") << c.why;
      EXPECT_FALSE(fs::exists("new.kve")) << c.why;
    }
  }
}

// A tag becomes a behaviour whose steps are the frames it plays; a name with a line end, which
// an enemy's text cannot hold, leaves the behaviour without a text.
TEST(ExchangeEdges, TagsBecomeTheStepsTheyPlay) {
  ScratchDir dir;
  write_row_sheet("s.png", 3);
  put_file("d.json", listing(3, R"(, "meta": {"frameTags": [
      {"name": "back", "from": 1, "to": 2, "direction": "reverse"},
      {"name": "two\nlines", "from": 0, "to": 2, "direction": "pingpong"},
      {"name": "all", "from": 0, "to": 2, "direction": "pingpong_reverse", "repeat": "2"}]})"));
  const CommandRun run = run_dabwick("import s.png --data d.json --to t.kve");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ed = loaded("t");
  ASSERT_EQ(ed->st.behaviour_count, 3);
  const GameData& d = ed->data;
  const std::vector<std::vector<int>> steps = {{2, 1}, {0, 1, 2, 1}, {2, 1, 0, 1, 2, 1, 0, 1}};
  for (int b = 1; b <= 3; ++b) {
    std::vector<int> got;
    for (int k = 1; k <= d.behaviour_step_count[b]; ++k) got.push_back(d.step_frame[k][b]);
    EXPECT_EQ(got, steps[b - 1]) << "behaviour " << b;
  }
  EXPECT_EQ(d.behaviour_text_a[1], "back");
  EXPECT_EQ(d.behaviour_text_a[2], "");
}

// The json-hash layout holds as many frames as an enemy: 42 import, 43 are refused.
TEST(ExchangeEdges, AJsonHashOfFortyTwoFrames) {
  for (int count : {42, 43}) {
    ScratchDir dir;
    write_row_sheet("s.png", count);
    std::string json = R"({"frames": {)";
    for (int f = 0; f < count; ++f)
      json += std::string(f ? "," : "") + "\"bat " + std::to_string(f) + "\": " + cell_at(100 * f);
    put_file("d.json", json + "}}");
    const CommandRun run = run_dabwick("import s.png --data d.json --to h.kve");
    if (count == 42) {
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_TRUE(fs::exists("h/a41.spr"));
      EXPECT_EQ(frame_pixel(*loaded("h"), 41, 41, 0), 42);
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "dabwick: d.json: frames lists 43 frames; an enemy has at most 42\n");
      EXPECT_FALSE(fs::exists("h.kve"));
    }
  }
}

// A box in use may lie at (0, 0)-(0, 0): with a value it is not the unused box (all five zero),
// and export then import gives the enemy back byte for byte.
TEST(ExchangeEdges, ABoxAtTheCornerSurvivesARoundTrip) {
  ScratchDir dir;
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  for (int f = 0; f < 3; ++f) set_frame_px(*ed, f, 10 + f, 10, 4);
  ed->data.boxes[kHitBox1][0] = {0, 0, 0, 0, 5};
  ed->data.boxes[kHitBox1][1] = {0, 0, 0, 0, 5};  // held from frame 0
  ed->data.boxes[kAttackBox2][1] = {0, 0, 0, 0, 1};
  save_enemy_of(*ed, "corner");
  for (const char* layout : {"json-array", "json-hash"}) {
    fs::remove_all("back");
    fs::remove("back.kve");
    ASSERT_EQ(
        run_dabwick(std::string("export corner.kve --sheet c.png --data c.json --format ") + layout)
            .status,
        0);
    const CommandRun run = run_dabwick("import c.png --data c.json --to back.kve");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(text_of("back.kve"), text_of("corner.kve")) << layout;
    const auto back = loaded("back");
    const BoxRecord& box = back->data.boxes[kHitBox1][1];
    EXPECT_EQ(box.value, 5) << layout;
    EXPECT_EQ(back->data.boxes[kHitBox1][2].value, 0) << layout;
    EXPECT_EQ(back->data.boxes[kAttackBox2][1].value, 1) << layout;
  }
}

// Without a speed in the JSON (no "kv", no durations) the enemy gets the settings' speed, as an
// import without a JSON does; the speed of the first duration or of kv wins over it.
TEST(ExchangeEdges, TheSpeedComesFromTheJsonElseFromTheSettings) {
  const struct {
    const char* why;
    std::string json;  // "" for no JSON
    int speed;
  } cases[] = {
      {"no JSON", "", 9},
      {"a JSON without a speed", listing(2), 9},
      {"kv without frame_delay", listing(2, R"(, "kv": {})"), 9},
      {"kv.frame_delay 3", listing(2, R"(, "kv": {"frame_delay": 3})"), 3},
      {"a first duration of 143 ms", R"({"frames": [{"frame": {"x": 0, "y": 0, "w": 100,
          "h": 100}, "duration": 143}, {"frame": {"x": 100, "y": 0, "w": 100, "h": 100}}]})",
       10},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    put_file("dabwik.prf", std::string("names.txt\r\n 9 \r\n"));
    write_row_sheet("s.png", 2);
    std::string args = "import s.png --to sp.kve";
    if (!c.json.empty()) {
      put_file("d.json", c.json);
      args += " --data d.json";
    }
    const CommandRun run = run_dabwick(args);
    ASSERT_EQ(run.status, 0) << c.why << ": " << run.err;
    const std::string kve = text_of("sp.kve");
    const std::string want = speed_lines(c.speed);
    ASSERT_GE(kve.size(), want.size()) << c.why;
    EXPECT_EQ(kve.substr(kve.size() - want.size()), want) << c.why;
  }
}

// An indexed picture whose pixel's index lies past its palette (as a damaged file has) takes
// that pixel as an opaque black: the drawing colour nearest to black, not empty.
TEST(ExchangeEdges, AnIndexPastThePaletteIsBlack) {
  ScratchDir dir;
  // Colour 6 is the darkest of colours 1..255 (black, colour 0, is never drawn).
  write_palette("p.pal", [](int i) {
    return i == 6 ? std::array<int, 3>{2, 2, 2} : std::array<int, 3>{40, 40, 40};
  });
  PngToWrite png;
  png.width = png.height = 100;
  png.colour_type = 3;                  // indexed
  png.plte = {255, 255, 255, 0, 0, 0};  // two entries: white, black
  png.rows.assign(100 * 100, 0);        // one index a pixel
  png.rows[3] = 5;                      // (3, 0): index 5, past the palette
  png.rows[100 + 4] = 1;                // (4, 1): black
  png.rows[7] = 0;                      // (7, 0): white
  ASSERT_TRUE(write_png_file("past.png", png));
  const CommandRun run = run_dabwick("import past.png --to past.kve --palette p.pal");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ed = loaded("past");
  EXPECT_EQ(frame_pixel(*ed, 0, 4, 1), 6);
  EXPECT_EQ(frame_pixel(*ed, 0, 3, 0), 6);
  EXPECT_NE(frame_pixel(*ed, 0, 7, 0), 0);  // white is some colour of 1..255
}

// The warnings of an import: each names the picture it is about, is given once, and only when
// something may not be as meant.
TEST(ExchangeEdges, WarningsNameTheirFileOnceAndOnlyWhenMeant) {
  ScratchDir dir;
  // Colours 5 and 200 are one colour; every other colour is its own.
  const auto twin = [](int i) {
    return i == 5 || i == 200 ? std::array<int, 3>{40, 50, 60}
                              : std::array<int, 3>{i % 8, (i / 8) % 8, i / 64};
  };
  write_palette("twin.pal", twin);
  // Two pictures of one frame each, both with pixels of the shared colour; frame 1 painted to
  // its every pixel.
  for (int f = 0; f < 2; ++f) {
    std::vector<uint8_t> rgba(100 * 100 * 4, f == 1 ? 255 : 0);
    for (int x = 0; x < 3; ++x) {
      uint8_t* p = &rgba[(10 * 100 + x) * 4];
      p[0] = 160, p[1] = 200, p[2] = 240, p[3] = 255;
    }
    ASSERT_TRUE(write_rgba_png("f-" + std::to_string(f) + ".png", 100, 100, rgba));
  }
  CommandRun run = run_dabwick("import --frames 'f-{frame}.png' --to w.kve --palette twin.pal");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "dabwick: f-1.png: every pixel of frame 1 is painted: was the background left in?\n"
            "dabwick: f-0.png: pixels match a colour that 2 palette entries share; index 5 was "
            "taken\n");
  // Pixels of colours of their own, no frame painted whole, durations of the speed: no warning.
  std::vector<uint8_t> rgba(100 * 100 * 4, 0);
  for (int x = 0; x < 5; ++x) {
    uint8_t* p = &rgba[(20 * 100 + 10 * x) * 4];
    p[0] = static_cast<uint8_t>(x * 4), p[1] = 8, p[2] = 0, p[3] = 255;  // colours 16 + x
  }
  ASSERT_TRUE(write_rgba_png("g-0.png", 100, 100, rgba));
  put_file("g.json", std::string(R"({"frames": [{"frame": {"x": 0, "y": 0, "w": 100, "h": 100},
      "duration": 71}], "kv": {"frame_delay": 5}})"));
  run = run_dabwick("import --frames 'g-{frame}.png' --data g.json --to g.kve --palette twin.pal");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // A duration that differs is named, as is the JSON it is in.
  put_file("g.json", std::string(R"({"frames": [{"frame": {"x": 0, "y": 0, "w": 100, "h": 100},
      "duration": 72}], "kv": {"frame_delay": 5}})"));
  run = run_dabwick("import --frames 'g-{frame}.png' --data g.json --to g2.kve --palette twin.pal");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "dabwick: g.json: the duration of frame 0 is not kept: an enemy shows every frame for "
            "one time, 71 ms at speed 5\n");
}

// --- export --gif --moves and output names -------------------------------------------------

namespace {

// An enemy of one frame whose behaviour 1 has the given steps (frame 0, moves a and b).
void save_mover(const std::vector<std::array<int, 2>>& moves) {
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  set_frame_px(*ed, 0, 50, 50, 4);
  GameData& d = ed->data;
  ed->st.behaviour_count = 1;
  d.behaviour_step_count[1] = static_cast<int>(moves.size());
  for (size_t k = 1; k <= moves.size(); ++k) {
    d.step_frame[k][1] = 0;
    d.step_move_a[k][1] = moves[k - 1][0];
    d.step_move_b[k][1] = moves[k - 1][1];
  }
  save_enemy_of(*ed, "mover");
}

}  // namespace

// A stage is at most 4096 pixels either way: given with --stage, or the default one, the
// smallest that holds every frame of one pass and the ground line, the row below the start's
// frame. A frame 100 pixels high moved 3996 down reaches row 4095: 4096 rows; 3997 down, 4097.
// Moved 3995 up, the ground line under the start is row 4095; 3996 up, 4096.
TEST(CommandEdges, AStageIsAtMost4096PixelsEitherWay) {
  ScratchDir dir;
  const struct {
    int a, b;  // the first step's move; the second moves back
    int w, h;  // the default stage
  } stages[] = {
      {0, 3996, 100, 4096}, {0, 3997, 100, 4097}, {0, -3995, 100, 4096}, {0, -3996, 100, 4097},
      {3996, 0, 4096, 101}, {3997, 0, 4097, 101}, {-3997, 0, 4097, 101},
  };
  for (const auto& s : stages) {
    save_mover({{s.a, s.b}, {-s.a, -s.b}});
    fs::remove("m.gif");
    const CommandRun run = run_dabwick("export mover.kve --gif m.gif --behaviour 1 --moves");
    const std::string why = std::to_string(s.a) + ", " + std::to_string(s.b);
    if (s.w <= 4096 && s.h <= 4096) {
      ASSERT_EQ(run.status, 0) << why << ": " << run.err;
      const GifRead gif = read_gif_file("m.gif");
      ASSERT_TRUE(gif.ok) << why;
      EXPECT_EQ(gif.width, s.w) << why;
      EXPECT_EQ(gif.height, s.h) << why;
    } else {
      EXPECT_EQ(run.status, 1) << why;
      EXPECT_EQ(run.err, "dabwick: m.gif: the stage would be " + std::to_string(s.w) + " x " +
                             std::to_string(s.h) +
                             " pixels, more than 4096 across or down (give --stage)\n")
          << why;
      EXPECT_FALSE(fs::exists("m.gif")) << why;
    }
  }
  CommandRun run;

  const std::string stage_err = "dabwick: --stage takes a width and a height, WxH, each 1..4096\n";
  for (const char* stage : {"4097x10", "10x4097", "0x10", "10x0", "10x", "x10", "10*10"}) {
    run = run_dabwick(std::string("export mover.kve --gif s.gif --behaviour 1 --moves --stage ") +
                      stage);
    EXPECT_EQ(run.status, 2) << stage;
    EXPECT_EQ(run.err, stage_err) << stage;
  }
  EXPECT_FALSE(fs::exists("s.gif"));
  save_mover({{1, 0}, {-1, 0}});
  for (const char* stage : {"4096x1", "1x4096"}) {
    run = run_dabwick(std::string("export mover.kve --gif s.gif --behaviour 1 --moves --stage ") +
                      stage);
    EXPECT_EQ(run.status, 0) << stage << ": " << run.err;
  }
}

// One pass may hold 64 Mi pixels in all (four pictures of 4096 x 4096), not a pixel more.
TEST(CommandEdges, OnePassHoldsAtMost64MiPixels) {
  ScratchDir dir;
  save_mover({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
  const CommandRun run =
      run_dabwick("export mover.kve --gif m.gif --behaviour 1 --moves --stage 4096x4096");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "dabwick: m.gif: one pass would take 5 pictures of 4096 x 4096 pixels, more than an "
            "animation holds (give a smaller --stage)\n");
  EXPECT_FALSE(fs::exists("m.gif"));

  // Four pictures: exactly the limit. Drawn through the function the command calls, without
  // the cost of writing a GIF of them.
  auto ed = loaded("mover");
  ed->data.behaviour_step_count[1] = 4;
  std::vector<IndexedImage> pictures;
  EXPECT_EQ(moving_pictures(*ed, {1, 1, 4096, 4096}, pictures), "");
  ASSERT_EQ(pictures.size(), 4u);
  EXPECT_EQ(pictures[0].width, 4096);
  EXPECT_EQ(pictures[0].height, 4096);
}

// An output's extension is what follows the last dot of its last name, unless that dot begins
// the name: ".gif" is a name without an extension, taken as given.
TEST(CommandEdges, ANameThatBeginsWithADotHasNoExtension) {
  ScratchDir dir;
  save_mover({{0, 0}});
  const struct {
    const char* args;
    int status;
    const char* err;
  } cases[] = {
      {"--sheet .gif", 0, ""},
      {"--sheet sub.json/.gif", 0, ""},
      {"--gif .png", 0, ""},
      {"--sheet .x.gif", 2, "dabwick: --sheet writes a PNG, but .x.gif ends in .gif\n"},
      {"--sheet x.GIF", 2, "dabwick: --sheet writes a PNG, but x.GIF ends in .gif\n"},
      {"--sheet sub.json/x", 0, ""},
      {"--gif x.png", 2, "dabwick: --gif writes a GIF, but x.png ends in .png\n"},
      {"--frames '{frame}.gif'", 2,
       "dabwick: --frames writes PNGs, but {frame}.gif ends in .gif\n"},
      {"--sheet s.png --data sub.json/.png", 0, ""},
      {"--sheet s.png --data d.png", 2, "dabwick: --data writes JSON, but d.png ends in .png\n"},
  };
  fs::create_directory("sub.json");
  for (const auto& c : cases) {
    const CommandRun run = run_dabwick(std::string("export mover.kve ") + c.args);
    EXPECT_EQ(run.status, c.status) << c.args << ": " << run.err;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  EXPECT_TRUE(read_png_file(".gif").ok);
  EXPECT_TRUE(read_png_file("sub.json/.gif").ok);
  EXPECT_TRUE(read_gif_file(".png").ok);
}

// A step that shows no frame, or one the sheet lacks, has no name in the animations and makes
// no frame tag; the other steps keep their order.
TEST(ExchangeEdges, StepsOfFramesTheSheetLacksAreLeftOutOfTheAnimations) {
  ScratchDir dir;
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  set_frame_px(*ed, 0, 1, 1, 4);
  set_frame_px(*ed, 1, 2, 2, 5);
  GameData& d = ed->data;
  ed->st.behaviour_count = 3;
  const std::vector<std::vector<int>> steps = {{1, 2, -1, 0}, {0, 1}, {1, 2}};
  for (int b = 1; b <= 3; ++b) {
    d.behaviour_step_count[b] = static_cast<int>(steps[b - 1].size());
    for (size_t k = 1; k <= steps[b - 1].size(); ++k) d.step_frame[k][b] = steps[b - 1][k - 1];
  }
  save_enemy_of(*ed, "two");
  ASSERT_EQ(run_dabwick("export two.kve --sheet t.png --data t.json").status, 0);
  const std::string json = text_of("t.json");
  EXPECT_NE(json.find("\"two behaviour 1\": [\"two 1\",\"two 0\"]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"two behaviour 2\": [\"two 0\",\"two 1\"]"), std::string::npos) << json;
  EXPECT_EQ(json.find("\"name\":\"two behaviour 1\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"two behaviour 3\": [\"two 1\"]"), std::string::npos) << json;
  EXPECT_EQ(json.find("\"name\":\"two behaviour 3\""), std::string::npos) << json;
  // Each frame is a whole cell of the sheet, untrimmed, shown for the speed (5: 5000 / 70 ms).
  EXPECT_NE(json.find(R"({"filename":"two 1","frame":{"x":100,"y":0,"w":100,"h":100},)"
                      R"("rotated":false,"trimmed":false,"spriteSourceSize":{"x":0,"y":0,"w":100,)"
                      R"("h":100},"sourceSize":{"w":100,"h":100},"duration":71})"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"({"name":"two behaviour 2","from":0,"to":1,"direction":"forward"})"),
            std::string::npos)
      << json;
}

// Numbers and options of export's command line that do not fit: a bad command line (status 2)
// that writes nothing; a number inside its range is taken, and the enemy may still refuse it.
TEST(CommandEdges, ExportNumbersAndOptionsThatDoNotFit) {
  ScratchDir dir;
  save_mover({{0, 0}});
  const struct {
    const char* args;
    int status;
    const char* err;
  } cases[] = {
      {"--sheet o.png --columns 3x", 2, "dabwick: --columns takes a whole number 1..42\n"},
      {"--sheet o.png --columns 43", 2, "dabwick: --columns takes a whole number 1..42\n"},
      {"--sheet o.png --columns 0", 2, "dabwick: --columns takes a whole number 1..42\n"},
      {"--sheet o.png --columns 42", 0,  // 42 cells across, one painted: a warning, not a refusal
       "dabwick: o.png: the sheet is 4200 x 100 pixels, beyond the 4096 that WebGL and most "
       "graphics cards take; --columns 1 keeps it within\n"},
      {"--gif o.gif --behaviour 0", 2, "dabwick: --behaviour takes a whole number 1..20\n"},
      {"--gif o.gif --behaviour 21", 2, "dabwick: --behaviour takes a whole number 1..20\n"},
      {"--gif o.gif --behaviour 20", 1,
       "dabwick: mover.kve: the enemy has no behaviour 20 (it has 1)\n"},
      {"--gif o.gif --behaviour 1 --stage 10x10", 2, "dabwick: --stage goes with --moves\n"},
      {"--gif o.gif --moves", 2, "dabwick: --moves goes with --gif and --behaviour\n"},
      {"--sheet o.png --behaviour 1 --moves", 2, "dabwick: --behaviour goes with --gif\n"},
      {"--gif o.gif --scale 9", 2, "dabwick: --scale takes a whole number 1..8\n"},
      {"--gif o.gif --scale 0", 2, "dabwick: --scale takes a whole number 1..8\n"},
      {"--gif o.gif --scale 8", 0, ""},
      {"--frames 'o-{frame:12}.png'", 2,
       "dabwick: --frames needs {frame} in the name, for the frame's number\n"},
      {"--frames 'o-{frame:2}.png'", 2,
       "dabwick: --frames needs {frame} in the name, for the frame's number\n"},
      {"--frames 'o-{frame:00}.png'", 2,
       "dabwick: --frames needs {frame} in the name, for the frame's number\n"},
      {"--frames 'o-{frame1:09}.png'", 0, ""},
  };
  for (const auto& c : cases) {
    fs::remove("o.png");
    fs::remove("o.gif");
    const CommandRun run = run_dabwick(std::string("export mover.kve ") + c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
    if (c.status != 0) {
      EXPECT_FALSE(fs::exists("o.png")) << c.args;
      EXPECT_FALSE(fs::exists("o.gif")) << c.args;
    }
  }
}

// import's command line: one sheet or --frames, and a sheet on the standard input of at most
// 64 MB (a byte more is refused as too large; exactly 64 MB of zeros is read, and is no PNG).
TEST(CommandEdges, ImportTakesOneSheetOfAtMost64Mb) {
  ScratchDir dir;
  const struct {
    const char* before;
    const char* args;
    int status;
    const char* err;
  } cases[] = {
      {"", "import --to new.kve", 2,
       "dabwick: import takes one sheet or --frames (try 'dabwick --help')\n"},
      {"head -c 67108865 /dev/zero |", "import - --to new.kve", 1,
       "dabwick: standard input: too large (over 64 MB)\n"},
      {"head -c 67108864 /dev/zero |", "import - --to new.kve", 1,
       "dabwick: standard input: not a PNG file\n"},
  };
  for (const auto& c : cases) {
    const CommandRun run = run_dabwick(c.args, c.before);
    EXPECT_EQ(run.status, c.status) << c.before << c.args;
    EXPECT_EQ(run.err, c.err) << c.before << c.args;
    EXPECT_FALSE(fs::exists("new.kve"));
  }
}

// Slice keys and tags as read: bounds of no width or no height are a box not in use; a tag's
// repeat "0" (Aseprite's for a tag that loops) plays once, and counts as once against the
// 30 steps a behaviour holds.
TEST(ExchangeEdges, EmptyBoundsAndLoopingTags) {
  const auto frames = [](int count) {
    std::string json = R"({"frames": [)";
    for (int f = 0; f < count; ++f) json += (f ? "," : "") + cell_at(0);
    return json + "]";
  };
  SheetData data;
  std::string error;
  for (const char* bounds :
       {R"({"x": 1, "y": 2, "w": 3, "h": 0})", R"({"x": 1, "y": 2, "w": 0, "h": 4})"}) {
    ASSERT_TRUE(read_sheet_data(frames(1) + R"(, "meta": {"slices": [{"name": "hit 1", "keys": [
        {"frame": 0, "bounds": )" + std::string(bounds) +
                                    "}]}]}}",
                                data, error))
        << error;
    const BoxRecord& box = data.enemy.frames[0].boxes[kHitBox1];
    EXPECT_EQ(box.x0 | box.y0 | box.x1 | box.y1 | box.value, 0) << bounds;
  }
  const auto tag = [&](int count, const std::string& t) {
    return frames(count) + R"(, "meta": {"frameTags": [)" + t + "]}}";
  };
  ASSERT_TRUE(read_sheet_data(tag(2, R"({"from": 0, "to": 1, "repeat": "0"})"), data, error))
      << error;
  ASSERT_EQ(data.enemy.behaviours.size(), 1u);
  EXPECT_EQ(data.enemy.behaviours[0].steps.size(), 2u);
  ASSERT_TRUE(read_sheet_data(tag(30, R"({"from": 0, "to": 29, "repeat": "0"})"), data, error))
      << error;
  EXPECT_EQ(data.enemy.behaviours[0].steps.size(), 30u);
  EXPECT_FALSE(read_sheet_data(tag(31, R"({"from": 0, "to": 30, "repeat": "0"})"), data, error));
  EXPECT_EQ(error,
            "meta.frameTags[0] plays 31 steps (frames 0..30 forward); a behaviour has at most 30");
}

// A trimmed frame is only its own part of the sheet: the pixels beside it belong to others.
TEST(ExchangeEdges, ATrimmedFrameTakesOnlyItsPart) {
  ScratchDir dir;
  std::vector<uint8_t> pixels(100 * 100, 0);
  for (int y = 0; y < 100; ++y) pixels[y * 100 + 50] = 9;  // the column after the part
  pixels[0] = 1;
  pixels[99 * 100 + 49] = 2;  // the part's last pixel
  ASSERT_TRUE(write_indexed_png("t.png", 100, 100, shipped_png_palette(), pixels));
  put_file("t.json", std::string(R"({"frames": [{"frame": {"x": 0, "y": 0, "w": 50, "h": 100},
      "trimmed": true, "spriteSourceSize": {"x": 10, "y": 0, "w": 50, "h": 100},
      "sourceSize": {"w": 100, "h": 100}}]})"));
  const CommandRun run = run_dabwick("import t.png --data t.json --to t.kve");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ed = loaded("t");
  EXPECT_EQ(frame_pixel(*ed, 0, 10, 0), 1);
  EXPECT_EQ(frame_pixel(*ed, 0, 59, 99), 2);
  for (int y = 0; y < 100; ++y) EXPECT_EQ(frame_pixel(*ed, 0, 60, y), 0) << y;
}

// Without a JSON a sheet is whole cells, down as well as across.
TEST(ExchangeEdges, ASheetOfPartCellsDown) {
  ScratchDir dir;
  std::vector<uint8_t> pixels(100 * 150, 0);
  pixels[0] = 1;
  ASSERT_TRUE(write_indexed_png("p.png", 100, 150, shipped_png_palette(), pixels));
  const CommandRun run = run_dabwick("import p.png --to p.kve");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "dabwick: p.png: 100 x 150 pixels is not a whole number of 100 x 100 cells\n");
  EXPECT_FALSE(fs::exists("p.kve"));
}

// A picture whose palette is the first entries of the enemy's (fewer than 256) is taken index
// for index: its index 5 stays 5, though by colour (red, as the enemy's colour 3) it would be 3.
TEST(ExchangeEdges, APaletteOfTheEnemysFirstColoursIsTakenIndexForIndex) {
  ScratchDir dir;
  const auto colour = [](int i) {
    return i == 3 || i == 5 ? std::array<int, 3>{63, 0, 0} : std::array<int, 3>{i % 64, 1, 2};
  };
  write_palette("p.pal", colour);
  std::vector<uint8_t> own;  // entries 0..7, widened: (v << 2) | (v >> 4)
  for (int i = 0; i < 8; ++i)
    for (int c : colour(i)) own.push_back(static_cast<uint8_t>((c << 2) | (c >> 4)));
  std::vector<uint8_t> pixels(100 * 100, 0);
  pixels[0] = 5;
  pixels[1] = 7;
  ASSERT_TRUE(write_indexed_png("own.png", 100, 100, own, pixels));
  const CommandRun run = run_dabwick("import own.png --to own.kve --palette p.pal");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ed = loaded("own");
  EXPECT_EQ(frame_pixel(*ed, 0, 0, 0), 5);
  EXPECT_EQ(frame_pixel(*ed, 0, 1, 0), 7);
}
