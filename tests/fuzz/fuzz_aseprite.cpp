// Any bytes as an Aseprite sprite: reading must never crash nor take more than its limits, a
// sprite that reads holds only what the limits allow with every cel's pixels whole, the enemy
// made of it has 100 x 100 cells, and a sprite that reads writes out and reads back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/aseprite_enemy.h"
#include "exchange/aseprite_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  AseReadLimits limits;
  limits.max_cel_bytes = size_t{1} << 24;  // room for the fuzzer's memory limit
  AseSprite sprite;
  std::string error;
  if (!read_aseprite(bytes, limits, sprite, error)) return 0;
  if (sprite.width > 100 || sprite.height > 100 || sprite.frames.size() > 42) std::abort();
  bool linked = false;
  for (const AseFrame& f : sprite.frames)
    for (const AseCel& c : f.cels) {
      linked = linked || c.linked_frame >= 0;
      const size_t want = static_cast<size_t>(c.width) * c.height * ase_pixel_bytes(sprite.depth);
      if (c.linked_frame < 0 && c.pixels.size() != want) std::abort();
    }
  SpriteEnemy enemy;
  if (sprite_enemy(sprite, Palette{}, enemy).empty()) {
    if (enemy.cells.size() != sprite.frames.size()) std::abort();
    for (const auto& cell : enemy.cells)
      if (cell.size() != 100 * 100) std::abort();
  }
  if (linked) return 0;  // written out, a linked cel would be a cel of its own
  std::vector<uint8_t> again;
  if (!aseprite_file_bytes(sprite, again).empty()) return 0;
  AseSprite back;
  if (!read_aseprite(again, limits, back, error) || back.frames.size() != sprite.frames.size())
    std::abort();
  return 0;
}
