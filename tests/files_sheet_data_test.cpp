// The sheet's JSON written and read back: every single-precision extra number and every byte of
// a text come back exactly, whatever their value.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "exchange/sheet_data.h"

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
