// The frame image file: a 7-byte memory-image header (mark FD, two address words, a length)
// followed by the frame's block as a SpriteBuffer (u16 width * 8, u16 height, the rows).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

constexpr uint8_t kImageMark = 0xFD;
constexpr size_t kImageHeaderBytes = 7;

// The file for a block held in `block`: header, then the block's first width * height + 4
// bytes. The block must hold at most 100 x 100 pixels (every frame does).
std::vector<uint8_t> frame_image_bytes(const SpriteBuffer& block);

// A frame image read back: `block` holds the length field's bytes (a SpriteBuffer) when `ok`.
struct FrameImageRead {
  bool ok = false;
  std::vector<uint8_t> block;
  std::string error;
};

// Checks a frame image file: the header is whole, the length field is no larger than the
// file or than `capacity` (the buffer it is loaded into), and the block's width and height
// need no more pixels than the length holds.
FrameImageRead read_frame_image(const std::vector<uint8_t>& file, size_t capacity);
