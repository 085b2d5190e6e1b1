// Aseprite files made by hand for the import tests, byte by byte from the published format
// description (header 128 bytes, frame header 16, chunk header 6, every number little-endian),
// with zlib's own compress2 for the cels, so that nothing of the program's writer is used.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ase_test {

using Bytes = std::vector<uint8_t>;

// Builds Aseprite sprites in memory as byte vectors. The small writers at the top append
// little-endian numbers and length-prefixed text. The chunk functions use them to return a type
// and a body, and File::bytes puts the chunk, frame and file headers around those bodies. Chunks
// come out in the order they were pushed, which carries meaning: a cel names its layer by
// position, and user data belongs to the chunk before it. Values are not checked against each
// other, so a test can also build a sprite that contradicts itself.
inline void u8(Bytes& b, int v) { b.push_back(static_cast<uint8_t>(v)); }
// Keeps the low 16 bits, so a negative position comes out in two's complement: -1 becomes FF FF.
inline void u16(Bytes& b, int v) {
  u8(b, v & 0xFF);
  u8(b, (v >> 8) & 0xFF);
}
inline void u32(Bytes& b, uint32_t v) {
  for (int s = 0; s < 32; s += 8) u8(b, static_cast<int>((v >> s) & 0xFF));
}
inline void text(Bytes& b, const std::string& s) {
  u16(b, static_cast<int>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}
inline void zeros(Bytes& b, size_t n) { b.insert(b.end(), n, 0); }

// Chunk types of the description.
enum : int {
  kLayer = 0x2004,
  kCel = 0x2005,
  kTags = 0x2018,
  kPalette = 0x2019,
  kUserData = 0x2020,
  kSlice = 0x2022
};

// The body excludes the 6-byte chunk header, which File::bytes adds with the size.
struct Chunk {
  int type;
  Bytes body;
};

struct File {
  int width = 100, height = 100, depth = 8, transparent = 0;
  struct Frame {
    int duration = 100;
    std::vector<Chunk> chunks;
  };
  std::vector<Frame> frames;

  // Grows the list on demand; skipped frames stay at 100 ms without chunks. Growing can move the
  // frames, so a reference kept from an earlier call may dangle.
  Frame& frame(size_t f) {
    if (frames.size() <= f) frames.resize(f + 1);
    return frames[f];
  }

  Bytes bytes() const {
    Bytes out;
    u32(out, 0);  // size, set below
    u16(out, 0xA5E0);
    u16(out, static_cast<int>(frames.size()));
    u16(out, width);
    u16(out, height);
    u16(out, depth);
    u32(out, 1);  // layer opacity valid
    u16(out, 100);
    zeros(out, 8);
    u8(out, transparent);
    zeros(out, 3);
    u16(out, 0);
    u8(out, 1);
    u8(out, 1);
    // The fields so far take 36 bytes; these 92 fill the header to 128.
    zeros(out, 8 + 84);
    for (const Frame& f : frames) {
      // The chunks are gathered first because the frame header ahead of them states their total
      // length.
      Bytes frame;
      for (const Chunk& c : f.chunks) {
        // A chunk's size counts its own 6 header bytes, as the frame's size below counts its 16.
        u32(frame, static_cast<uint32_t>(6 + c.body.size()));
        u16(frame, c.type);
        frame.insert(frame.end(), c.body.begin(), c.body.end());
      }
      u32(out, static_cast<uint32_t>(16 + frame.size()));
      u16(out, 0xF1FA);
      u16(out, static_cast<int>(f.chunks.size()));
      u16(out, f.duration);
      zeros(out, 2);
      // The chunk count again, in the 32-bit field; the one above has only 16 bits.
      u32(out, static_cast<uint32_t>(f.chunks.size()));
      out.insert(out.end(), frame.begin(), frame.end());
    }
    const auto size = static_cast<uint32_t>(out.size());
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(size >> (8 * i));
    return out;
  }
};

// Bit 0 of flags makes the layer visible, so 3 shows it and 2 hides it. Type 1 is a group, and
// child_level 1 puts a layer inside the group before it.
inline Chunk layer(const std::string& name, int flags = 3, int blend = 0, int opacity = 255,
                   int type = 0, int child_level = 0) {
  Bytes b;
  u16(b, flags);
  u16(b, type);
  u16(b, child_level);
  u16(b, 0);
  u16(b, 0);
  u16(b, blend);
  u8(b, opacity);
  zeros(b, 3);
  text(b, name);
  return {kLayer, b};
}

// A compressed cel (type 2) of w x h pixels of the file's depth.
inline Chunk cel(int layer_index, int x, int y, int w, int h, const Bytes& pixels,
                 int opacity = 255) {
  Bytes b;
  u16(b, layer_index);
  u16(b, x);
  u16(b, y);
  u8(b, opacity);
  u16(b, 2);
  u16(b, 0);
  zeros(b, 5);
  u16(b, w);
  u16(b, h);
  // compressBound gives the worst case; compress2 then lowers packed_size to the length really
  // used, and only that much is copied.
  uLongf packed_size = compressBound(pixels.size());
  Bytes packed(packed_size);
  compress2(packed.data(), &packed_size, pixels.data(), pixels.size(), 6);
  b.insert(b.end(), packed.begin(), packed.begin() + static_cast<long>(packed_size));
  return {kCel, b};
}

// Cel type 1 has no size or pixels of its own, only the frame whose cel it repeats.
inline Chunk linked_cel(int layer_index, int x, int y, int to_frame) {
  Bytes b;
  u16(b, layer_index);
  u16(b, x);
  u16(b, y);
  u8(b, 255);
  u16(b, 1);
  u16(b, 0);
  zeros(b, 5);
  u16(b, to_frame);
  return {kCel, b};
}

struct Rgba {
  int r, g, b, a;
};
// Needs at least one colour, since the last index is written as size - 1. The body is 20 bytes
// plus 6 for each colour.
inline Chunk palette(const std::vector<Rgba>& colours) {
  Bytes b;
  u32(b, static_cast<uint32_t>(colours.size()));
  u32(b, 0);
  u32(b, static_cast<uint32_t>(colours.size() - 1));
  zeros(b, 8);
  for (const Rgba& c : colours) {
    u16(b, 0);
    u8(b, c.r);
    u8(b, c.g);
    u8(b, c.b);
    u8(b, c.a);
  }
  return {kPalette, b};
}

struct Tag {
  int from, to, direction, repeat;
  std::string name;
};
inline Chunk tags(const std::vector<Tag>& list) {
  Bytes b;
  u16(b, static_cast<int>(list.size()));
  zeros(b, 8);
  for (const Tag& t : list) {
    u16(b, t.from);
    u16(b, t.to);
    u8(b, t.direction);
    u16(b, t.repeat);
    zeros(b, 6 + 4);
    text(b, t.name);
  }
  return {kTags, b};
}

// A key holds from its frame until the next key; one of zero size ends the slice there.
struct Key {
  int frame, x, y, w, h;
};
inline Chunk slice(const std::string& name, const std::vector<Key>& keys) {
  Bytes b;
  u32(b, static_cast<uint32_t>(keys.size()));
  u32(b, 0);
  u32(b, 0);
  text(b, name);
  for (const Key& k : keys) {
    u32(b, static_cast<uint32_t>(k.frame));
    u32(b, static_cast<uint32_t>(k.x));
    u32(b, static_cast<uint32_t>(k.y));
    u32(b, static_cast<uint32_t>(k.w));
    u32(b, static_cast<uint32_t>(k.h));
  }
  return {kSlice, b};
}

// Flag 1 says that text follows. Push this directly after the chunk it describes.
inline Chunk user_text(const std::string& s) {
  Bytes b;
  u32(b, 1);
  text(b, s);
  return {kUserData, b};
}

}  // namespace ase_test
