// The sheet's JSON written and read back: every single-precision extra number and every byte of
// a text come back exactly, whatever their value.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "files/sheet_data.h"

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
