// The .aseprite (.ase) file of the pixel artist's editor, written and read as its published
// format description lays it out: a 128-byte header, then each frame's chunks (layers, cels,
// palette, tags, slices, user data), every number little-endian. The sprite is held here as the
// file has it; what it means for an enemy is in aseprite_enemy.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Colour depths: bits a pixel.
constexpr int kAseIndexed = 8, kAseGreyscale = 16, kAseRgba = 32;
// Layer flags and types, blend mode, cel types and tag directions of the format.
constexpr int kAseLayerVisible = 1, kAseLayerEditable = 2, kAseLayerBackground = 8;
constexpr int kAseLayerReference = 64;
constexpr int kAseImageLayer = 0, kAseGroupLayer = 1, kAseTilemapLayer = 2;
constexpr int kAseBlendNormal = 0;
constexpr int kAseRawCel = 0, kAseLinkedCel = 1, kAseCompressedCel = 2, kAseTilemapCel = 3;
enum class AseDirection { forward = 0, reverse = 1, pingpong = 2, pingpong_reverse = 3 };

struct AseColour {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const AseColour&) const = default;
};

struct AseLayer {
  int flags = kAseLayerVisible | kAseLayerEditable;
  int type = kAseImageLayer;
  int child_level = 0;  // 0 at the top; a group's layers are one deeper, below it
  int blend = kAseBlendNormal;
  int opacity = 255;
  std::string name;
  std::string user_text;  // the layer's user data, "" for none
};

struct AseCel {
  int layer = 0;
  int x = 0, y = 0;  // the cel's top-left on the canvas
  int opacity = 255;
  int z_index = 0;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width x height pixels of the sprite's depth, row by row
  int linked_frame = -1;        // read: a linked cel, showing that frame's cel of its layer
};

struct AseFrame {
  int duration = 100;  // milliseconds
  std::vector<AseCel> cels;
};

struct AseTag {
  int from = 0, to = 0;
  AseDirection direction = AseDirection::forward;
  int repeat = 0;  // 0: for ever
  std::string name;
};

struct AseSliceKey {
  int frame = 0;                   // the key holds from this frame until the next key
  int x = 0, y = 0, w = 0, h = 0;  // w or h 0: the slice is absent from this frame on
};

struct AseSlice {
  std::string name;
  std::vector<AseSliceKey> keys;
  std::string user_text;
};

struct AseSprite {
  int width = 0, height = 0;
  int depth = kAseIndexed;
  int transparent_index = 0;  // indexed sprites: the index that is clear on other layers
  std::vector<AseColour> palette;
  std::vector<AseLayer> layers;
  std::vector<AseFrame> frames;
  std::vector<AseTag> tags;
  std::vector<AseSlice> slices;
  std::string user_text;  // the sprite's user data, "" for none
};

// Bytes a pixel of a depth: 1, 2 (value, alpha) or 4 (red, green, blue, alpha).
int ase_pixel_bytes(int depth);

// The file of `sprite`, every cel zlib-compressed: "" or why it cannot be written (a text longer
// than a string of the format holds, 65,535 bytes; compression failing).
std::string aseprite_file_bytes(const AseSprite& sprite, std::vector<uint8_t>& out);

// The bounds a read keeps to: an enemy's canvas and frame count, and the memory its cels take.
struct AseReadLimits {
  int max_side = 100;
  int max_frames = 42;
  size_t max_cel_bytes = size_t{64} << 20;  // all cels' pixels together, once unpacked
};

// Whether bytes begin as an Aseprite file does (its mark at bytes 4 and 5).
bool is_aseprite_file(const std::vector<uint8_t>& bytes);

// Reads a file. Every size is checked against the bytes that hold it before anything is
// taken, and a cel's unpacked size against the limits before memory is given to it; false with
// the reason ("frame 3: a chunk runs past the end of its frame") for anything else. Chunks the
// format has that say nothing of the pictures (colour profile, external files, cel extras) are
// passed over; tilemaps are refused.
bool read_aseprite(const std::vector<uint8_t>& bytes, const AseReadLimits& limits,
                   AseSprite& sprite, std::string& error);
