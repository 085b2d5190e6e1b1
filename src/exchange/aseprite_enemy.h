// An enemy as an Aseprite sprite and back. Export: an indexed sprite of 100 x 100 with the
// enemy's palette (index 0 clear), one layer, one cel a painted frame cut to its pixels, every
// frame shown for the enemy's speed, a tag for each behaviour that plays a run of frames, a
// slice for each box with a key where it starts, changes or ends (its user data the box's
// value), the enemy's name as the sprite's user data, and the layer's user data the "kv" text
// that brings the enemy back exactly. Import: the visible layers flattened, colours taken
// through the palette as a PNG's, and the tags, slices and "kv" text read as a sheet's JSON is.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/editor.h"
#include "exchange/aseprite_format.h"
#include "exchange/sheet_data.h"
#include "platform/indexed_image.h"

// The sprite of the enemy `ed` holds, described by `data` (its enemy, speed, value names, title
// and the format its tags and slices are named by).
AseSprite enemy_sprite(const Editor& ed, const SheetData& data, const Palette8& palette);

struct SpriteEnemy {
  SheetData data;  // the enemy's frames (their durations), boxes, behaviours and the rest
  std::vector<std::vector<uint8_t>> cells;  // 100 x 100 palette indices a frame
  std::array<bool, 256> matched{};          // indices some pixel was matched to by colour
};

// The enemy a read sprite shows: "" or why it cannot be one (a blend mode other than normal on
// a visible layer, a tilemap, a linked cel without its cel, a box outside the frame, more tags
// than behaviours...).
std::string sprite_enemy(const AseSprite& sprite, const Palette& palette, SpriteEnemy& out);
