// The sheet's JSON written and read back: every single-precision extra number and every byte of
// a text come back exactly, whatever their value.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "exchange/sheet_data.h"
#include "exchange/sheet_tags.h"

TEST(FilesSheetData, ExtremesComeBackExactly) {
  SheetData data;
  data.frames.push_back({"\xff not UTF-8", 0, 0, 100, 100, 71});  // only informative: replaced
  data.enemy.frames.resize(1);
  const std::array<std::array<float, 4>, 3> extras = {
      {{FLT_MAX, -FLT_MAX, std::numeric_limits<float>::denorm_min(), 0.1f},
       {FLT_MIN, -0.0f, 16777217.0f, 1e-7f},
       {123.25f, -0.5f, 3.0f, 1.17549421e-38f}}};
  for (const auto& e : extras) {
    BehaviourRecord b;
    b.text_a = "\x01\x7f\x80\xe9\xff";  // control, top ASCII and high bytes
    b.text_b = "x";
    b.extra = e;
    data.enemy.behaviours.push_back(b);
  }
  SheetData back;
  std::string error;
  ASSERT_TRUE(read_sheet_data(sheet_data_json(data), back, error)) << error;
  ASSERT_EQ(back.enemy.behaviours.size(), 3u);
  for (size_t b = 0; b < 3; ++b) {
    EXPECT_EQ(back.enemy.behaviours[b].text_a, data.enemy.behaviours[b].text_a);
    for (int n = 0; n < 4; ++n) {
      // Bit for bit: -0 stays -0.
      EXPECT_EQ(std::signbit(back.enemy.behaviours[b].extra[n]), std::signbit(extras[b][n]));
      EXPECT_EQ(back.enemy.behaviours[b].extra[n], extras[b][n]) << b << " " << n;
    }
  }
  EXPECT_EQ(back.frames[0].duration, 71);
}

// Without "kv", the first frame's duration gives the speed: 7 ms / 100 passes of 1/70 s, halves
// to even, at least one, at most the 32767 an enemy file holds.
TEST(FilesSheetData, TheFirstDurationGivesTheSpeed) {
  const struct {
    const char* duration;
    int speed;  // 0: refused
  } cases[] = {
      {"0", 1},    {"21", 1},    {"50", 4},         {"71", 5},     {"150", 10},
      {"250", 18}, {"1000", 70}, {"468107", 32767}, {"468108", 0}, {"-1", 0},
  };
  for (const auto& c : cases) {
    const std::string json =
        std::string(R"({"frames": [{"frame": {"x": 0, "y": 0, "w": 100, "h": 100}, "duration": )") +
        c.duration + "}]}";
    SheetData back;
    std::string error;
    const bool read = read_sheet_data(json, back, error);
    EXPECT_EQ(read, c.speed != 0) << c.duration << ": " << error;
    if (c.speed != 0) {
      EXPECT_TRUE(back.has_frame_delay) << c.duration;
      EXPECT_EQ(back.enemy.frame_delay, c.speed) << c.duration;
    }
  }
  SheetData none;
  std::string error;
  ASSERT_TRUE(read_sheet_data(R"({"frames": [{"frame": {"x": 0, "y": 0, "w": 100, "h": 100}}]})",
                              none, error))
      << error;
  EXPECT_FALSE(none.has_frame_delay);  // the settings' speed is taken
}

// A slice key belongs to one of the sheet's frames: the last one is fine, one more is refused.
TEST(FilesSheetData, SliceKeysNameFramesOfTheSheet) {
  const auto json = [](int frames, int key) {
    std::string j = R"({"frames": [)";
    for (int f = 0; f < frames; ++f)
      j += std::string(f ? ", " : "") + R"({"frame": {"x": 0, "y": 0, "w": 100, "h": 100}})";
    return j + R"(], "meta": {"slices": [{"name": "hit 1", "keys": [{"frame": )" +
           std::to_string(key) + R"(, "bounds": {"x": 1, "y": 2, "w": 3, "h": 4}}]}]}})";
  };
  SheetData back;
  std::string error;
  ASSERT_TRUE(read_sheet_data(json(2, 1), back, error)) << error;
  EXPECT_EQ(back.enemy.frames[1].boxes[kHitBox1].x0, 1);
  EXPECT_FALSE(read_sheet_data(json(2, 2), back, error));
  EXPECT_EQ(error, "meta.slices[0].keys[0].frame is not a whole number 0..1");
  EXPECT_FALSE(read_sheet_data(json(0, 0), back, error));
}

// The runs of frame tags, as every exporter and importer takes them from sheet_tags.h.
TEST(FilesSheetData, StepsAreATagRunExactlyWhenATagPlaysThem) {
  using D = TagDirection;
  const struct {
    std::vector<int> steps;
    bool run;
    int from, to;
    D direction;
    int repeat;
  } cases[] = {
      {{0, 1, 2}, true, 0, 2, D::forward, 1},
      {{5}, true, 5, 5, D::forward, 1},
      {{2, 1, 0}, true, 0, 2, D::reverse, 1},
      {{1, 2}, true, 1, 2, D::forward, 1},  // the plainer reading of a run of two
      {{2, 1}, true, 1, 2, D::reverse, 1},
      {{0, 1, 2, 1}, true, 0, 2, D::pingpong, 1},
      {{3, 2, 1, 2}, true, 1, 3, D::pingpong_reverse, 1},
      {{0, 1, 0, 1, 0, 1}, true, 0, 1, D::forward, 3},
      {{4, 4}, true, 4, 4, D::forward, 2},
      {{0, 1, 2, 1, 0, 1, 2, 1}, true, 0, 2, D::pingpong, 2},
      {{0, 1, 2, 1, 0}, false, 0, 0, D::forward, 1},  // there and back with the end twice
      {{0, 2}, false, 0, 0, D::forward, 1},
      {{1, 1, 2}, false, 0, 0, D::forward, 1},
      {{0, -1}, false, 0, 0, D::forward, 1},    // a step without a frame
      {{0, 1, 6}, false, 0, 0, D::forward, 1},  // a frame the sheet does not have
      {{}, false, 0, 0, D::forward, 1},
  };
  for (const auto& c : cases) {
    std::vector<StepRecord> steps;
    for (int f : c.steps) steps.push_back({f, 0, 0});
    const std::optional<TagRun> run = tag_run_of_steps(steps, 6);
    ASSERT_EQ(run.has_value(), c.run) << ::testing::PrintToString(c.steps);
    if (!run) continue;
    EXPECT_EQ(run->from, c.from) << ::testing::PrintToString(c.steps);
    EXPECT_EQ(run->to, c.to) << ::testing::PrintToString(c.steps);
    EXPECT_EQ(run->direction, c.direction) << ::testing::PrintToString(c.steps);
    EXPECT_EQ(run->repeat, c.repeat) << ::testing::PrintToString(c.steps);
    EXPECT_EQ(tag_run_frames(*run), c.steps);
  }
  // Every run of up to six frames comes back as a run that plays the same steps.
  for (int from = 0; from < 6; ++from)
    for (int to = from; to < 6; ++to)
      for (D d : {D::forward, D::reverse, D::pingpong, D::pingpong_reverse})
        for (int repeat = 1; repeat <= 3; ++repeat) {
          const std::vector<int> frames = tag_run_frames({from, to, d, repeat});
          std::vector<StepRecord> steps;
          for (int f : frames) steps.push_back({f, 0, 0});
          const std::optional<TagRun> back = tag_run_of_steps(steps, 6);
          ASSERT_TRUE(back.has_value()) << from << ".." << to << " " << direction_name(d);
          EXPECT_EQ(tag_run_frames(*back), frames)
              << from << ".." << to << " " << direction_name(d);
        }
}

TEST(FilesSheetData, NamesOfTagsAndSlicesComeFromTheFormat) {
  EXPECT_EQ(behaviour_tag_name(kDefaultTagFormat, "bat", 0), "bat behaviour 1");
  EXPECT_EQ(box_slice_name(kDefaultTagFormat, "bat", 3), "bat hit 2");
  EXPECT_EQ(behaviour_tag_name("{behaviour}", "bat", 19), "behaviour 20");
  EXPECT_EQ(box_slice_name("{title}/{title} {behaviour}", "x", 0), "x/x attack 1");
  const struct {
    const char* name;
    int box;
  } slices[] = {{"attack 1", 0}, {"bat attack 2", 1}, {"x/x hit 1", 2}, {"hit 2", 3},
                {"hit 22", -1},  {"batattack 1", -1}, {"eyes", -1},     {"", -1}};
  for (const auto& s : slices) EXPECT_EQ(box_of_slice_name(s.name), s.box) << s.name;
  EXPECT_EQ(tag_format_refusal("{title} {behaviour}"), "");
  EXPECT_NE(tag_format_refusal(""), "");
  EXPECT_NE(tag_format_refusal("{behaviour} {title}"), "");
}
