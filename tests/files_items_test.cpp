// Number items and the item reader shared by the enemy file and the settings files.
#include <gtest/gtest.h>

#include <cmath>

#include "files/items.h"
#include "files_memory_disk.h"

// Pins down the bytes a number is written as and how ItemReader cuts a byte run into numbers and
// texts. The reading tests lay a reader over a byte vector, and each successful call goes on where
// the last one stopped. An empty optional stands for a malformed number as well as for the end of
// the input, so pos and at_end() are checked to tell the two apart.
TEST(FilesItems, NumberItemBytes) {
  struct Case {
    double value;
    const char* bytes;
  };
  // A number that is not negative has a blank in the place of the minus sign, and one blank
  // follows either kind. float(0.1) widened to double is slightly more than 0.1, so " 0.1 " holds
  // only if the digits are those of single precision.
  const Case cases[] = {{5, " 5 "},           {0, " 0 "},        {-1, "-1 "},
                        {41, " 41 "},         {99, " 99 "},      {-0.0, " 0 "},
                        {2.5, " 2.5 "},       {-0.25, "-0.25 "}, {100000, " 100000 "},
                        {float(0.1), " 0.1 "}};
  for (const Case& c : cases) EXPECT_EQ(number_item(c.value), c.bytes) << c.value;
}

TEST(FilesItems, NumberItemsEndAtBlanksCommasAndLineEnds) {
  // The blank and line end after -3 count as one separator, and the empty line between 5 and 6
  // gives no item. A lone \n or \r ends a number too, and 8 ends with the input.
  const auto bytes = bytes_of("  1  2 -3 \r\n4,5\r\n\r\n   6\n7\r8");
  ItemReader r(bytes);
  for (double expected : {1, 2, -3, 4, 5, 6, 7, 8}) {
    const auto v = r.number();
    ASSERT_TRUE(v.has_value()) << expected;
    EXPECT_EQ(*v, expected);
  }
  EXPECT_TRUE(r.at_end());
  EXPECT_FALSE(r.number().has_value());
}

TEST(FilesItems, NumberForms) {
  struct Case {
    const char* run;
    bool ok;
    double value;
  };
  // D marks an exponent just as E does, so 2D2 is 200. The whole run must be a number: 5x is
  // refused, not read as 5, and 1e999 is refused because it overflows a double.
  const Case cases[] = {
      {"1.5", true, 1.5}, {".5", true, 0.5},   {"1E3", true, 1000}, {"2D2", true, 200},
      {"+4", true, 4},    {"-0", true, 0},     {"7.", true, 7},     {"1.2.3", false, 0},
      {"5x", false, 0},   {"-", false, 0},     {"1e", false, 0},    {"inf", false, 0},
      {"nan", false, 0},  {"1e999", false, 0}, {"abc", false, 0},   {"0x10", false, 0}};
  for (const Case& c : cases) {
    const auto bytes = bytes_of(std::string(c.run) + " \r\n");
    ItemReader r(bytes);
    const auto v = r.number();
    EXPECT_EQ(v.has_value(), c.ok) << c.run;
    if (v && c.ok) {
      EXPECT_EQ(*v, c.value) << c.run;
    }
    if (!c.ok) {
      EXPECT_EQ(r.pos, 0u) << "a failed number leaves the reader where it was: " << c.run;
    }
  }
}

TEST(FilesItems, TextItems) {
  // A number item takes its line end with it, so the text after it is the next line.
  const auto bytes =
      bytes_of(" 3 \r\n   Leading blanks go  \r\na,b\r\n\"x, y\" tail,next\r\n\r\n\"open\r\nlast");
  // Trailing blanks are kept, a quoted text may hold a comma, and what stands between the closing
  // quote and the next comma is dropped. A quote left open ends at its line end.
  ItemReader r(bytes);
  EXPECT_EQ(r.number(), 3);
  const char* expected[] = {"Leading blanks go  ", "a", "b", "x, y", "next", "", "open", "last"};
  for (const char* e : expected) EXPECT_EQ(r.text(), std::optional<std::string>(e));
  EXPECT_FALSE(r.text().has_value());
}

TEST(FilesItems, EmptyLineIsAnEmptyTextNotTheEnd) {
  const auto bytes = bytes_of("\r\n");
  ItemReader r(bytes);
  EXPECT_EQ(r.text(), std::optional<std::string>(""));
  EXPECT_FALSE(r.text().has_value());
  EXPECT_TRUE(r.at_end());
}
