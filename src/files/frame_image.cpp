// Writing and checking frame image files.
#include "files/frame_image.h"

#include <algorithm>

namespace {

void put_u16(std::vector<uint8_t>& out, unsigned value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// Low byte first; nothing is checked here, so the caller makes sure that at + 1 lies inside the
// vector.
unsigned get_u16(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

FrameImageRead refuse(std::string why) { return {false, {}, std::move(why)}; }

}  // namespace

std::vector<uint8_t> frame_image_bytes(const SpriteBuffer& block) {
  // Four bytes of width and height, then the pixels. put_u16 keeps only the low 16 bits, so the
  // sum must stay within 65,535; 100 x 100 gives 10,004.
  const size_t length = 4 + static_cast<size_t>(sprite_width(block)) * sprite_height(block);
  std::vector<uint8_t> out;
  out.reserve(kImageHeaderBytes + length);
  out.push_back(kImageMark);
  // The game loads the image to an address of its own choosing, so the address words carry
  // nothing; they are written as zero.
  put_u16(out, 0);
  put_u16(out, 0);
  put_u16(out, static_cast<unsigned>(length));
  const size_t available = std::min(length, block.bytes.size());
  out.insert(out.end(), block.bytes.begin(), block.bytes.begin() + available);
  // A buffer shorter than its width and height call for is filled up with zeros, so the file still
  // matches its length field.
  out.resize(kImageHeaderBytes + length, 0);
  return out;
}

FrameImageRead read_frame_image(const std::vector<uint8_t>& file, size_t capacity) {
  if (file.size() < kImageHeaderBytes) return refuse("shorter than its header");
  const size_t length = get_u16(file, 5);
  if (length > capacity) return refuse("length field larger than the image buffer");
  if (file.size() < kImageHeaderBytes + length) return refuse("shorter than its length field");
  // The width and height read below take four bytes, which could otherwise lie past the end of the
  // file.
  if (length < 4) return refuse("length field too small for a block");
  const unsigned width_field = get_u16(file, kImageHeaderBytes);
  if (width_field % 8 != 0) return refuse("width field not a multiple of 8");
  const size_t width = width_field / 8, height = get_u16(file, kImageHeaderBytes + 2);
  // A width field of 320 and a height of 50 need 4 + 40 * 50 = 2,004 bytes; a larger length
  // passes, and the surplus stays in the block.
  if (4 + width * height > length) return refuse("block larger than its length field");
  FrameImageRead read;
  read.ok = true;
  read.block.assign(file.begin() + kImageHeaderBytes, file.begin() + kImageHeaderBytes + length);
  return read;
}
