#include <gtest/gtest.h>

#include <memory>

#include "effects/colour.h"

namespace {

// A fresh editor whose palette is all (63, 0, 63) except the entries a case sets, so that the
// nearest entry of each asked colour is known by hand.
std::unique_ptr<Editor> editor_with_far_palette() {
  auto ed = std::make_unique<Editor>();
  for (Rgb6& e : ed->palette.entries) e = {63, 0, 63};
  return ed;
}

int cache_entry(const Editor& ed, int key) {
  return ed.gk.layers[kColourCacheLayer][(key / 320) * 320 + key % 320];
}

TEST(EffectsNearestColour, ExactEntryThenAnsweredFromTheCache) {
  auto ed = editor_with_far_palette();
  ed->palette.entries[40] = {20, 30, 41};
  EXPECT_EQ(nearest_colour(*ed, 20, 30, 41), 40);
  // key = 10 + 32 * 15 + 1024 * 20 = 20970, at (170, 65) of layer 13.
  EXPECT_EQ(cache_entry(*ed, 20970), 40);
  EXPECT_EQ(ed->gk.layers[kColourCacheLayer][65 * 320 + 170], 40);
  // Were the palette searched, entry 7 would now win; the cache still answers 40 for the colours
  // that differ only in the lowest bits.
  ed->palette.entries[7] = {21, 31, 40};
  EXPECT_EQ(nearest_colour(*ed, 21, 31, 40), 40);
  EXPECT_EQ(nearest_colour(*ed, 20, 31, 41), 40);
  // A colour with another key is searched.
  EXPECT_EQ(nearest_colour(*ed, 22, 31, 40), 7);
}

TEST(EffectsNearestColour, LowestIndexWinsATie) {
  auto ed = editor_with_far_palette();
  ed->palette.entries[3] = {10, 10, 12};
  ed->palette.entries[9] = {10, 12, 10};
  EXPECT_EQ(nearest_colour(*ed, 10, 11, 11), 3);  // both at distance 2
}

TEST(EffectsNearestColour, AnswerZeroIsSearchedAgain) {
  auto ed = editor_with_far_palette();
  ed->palette.entries[0] = {1, 1, 1};
  EXPECT_EQ(nearest_colour(*ed, 1, 1, 1), 0);
  EXPECT_EQ(cache_entry(*ed, 0), 0);
  ed->palette.entries[0] = {63, 63, 63};
  ed->palette.entries[5] = {1, 1, 1};
  EXPECT_EQ(nearest_colour(*ed, 1, 1, 1), 5);
}

TEST(EffectsNearestColour, ComponentsOutOfRangeMatchTheNearerEnd) {
  auto ed = editor_with_far_palette();
  ed->palette.entries[12] = {0, 63, 63};
  EXPECT_EQ(nearest_colour(*ed, -40, 64, 1000), 12);
  EXPECT_EQ(cache_entry(*ed, 0 + 32 * 31 + 1024 * 31), 12);
}

}  // namespace
