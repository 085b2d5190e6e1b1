#include "platform/gif_lzw.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace {

constexpr int kPixelBits = 8;  // the code size of a 256-colour picture
constexpr int kClearCode = 1 << kPixelBits;
constexpr int kEndCode = kClearCode + 1;
constexpr int kFirstFreeCode = kEndCode + 1;
constexpr int kLastCode = 4095;   // codes are at most 12 bits
constexpr int kBlockBytes = 255;  // the most bytes a data sub-block holds

// The codes made so far, by the code of a run and the pixel that follows it. Open addressing
// over four times as many slots as there can be codes keeps the probes short; a slot holds the
// 20-bit key above the 12-bit code, and all ones when empty.
class CodeTable {
 public:
  CodeTable() { clear(); }
  void clear() { std::memset(slots_.data(), 0xFF, sizeof slots_); }
  // The code of `key`, or -1; `slot` is where it is or would go.
  int find(uint32_t key, uint32_t& slot) const {
    slot = (key * 2654435761u) >> (32 - kSlotBits);
    for (;; slot = (slot + 1) & (kSlots - 1)) {
      const uint32_t s = slots_[slot];
      if (s == kEmpty) return -1;
      if (s >> 12 == key) return static_cast<int>(s & 0xFFF);
    }
  }
  void put(uint32_t slot, uint32_t key, int code) {
    slots_[slot] = key << 12 | static_cast<uint32_t>(code);
  }

 private:
  static constexpr int kSlotBits = 14;
  static constexpr uint32_t kSlots = 1u << kSlotBits, kEmpty = 0xFFFFFFFFu;
  std::array<uint32_t, kSlots> slots_;
};

// Codes packed least significant bit first, as the format packs them, with the width growing
// as giflib grows it: after a code is written, when the next free code no longer fits.
struct CodeWriter {
  std::vector<uint8_t>& bytes;
  uint64_t bits = 0;
  int held = 0;
  int width = kPixelBits + 1;
  int next_code = kFirstFreeCode;

  void put(int code) {
    bits |= static_cast<uint64_t>(code) << held;
    held += width;
    while (held >= 8) {
      bytes.push_back(static_cast<uint8_t>(bits));
      bits >>= 8;
      held -= 8;
    }
    if (next_code >= 1 << width && code <= kLastCode) ++width;
  }
  void flush() {
    if (held > 0) bytes.push_back(static_cast<uint8_t>(bits));
    bits = 0;
    held = 0;
  }
};

void put_word(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

void append_gif_picture(std::vector<uint8_t>& out, const uint8_t* pixels, int stride, int left,
                        int top, int width, int height) {
  out.push_back(0x2C);  // image separator
  put_word(out, left);
  put_word(out, top);
  put_word(out, width);
  put_word(out, height);
  out.push_back(0);  // no colour table of its own, not interlaced
  out.push_back(kPixelBits);

  std::vector<uint8_t> codes;
  codes.reserve(static_cast<size_t>(width) * height + 16);
  CodeWriter w{codes};
  CodeTable table;
  w.put(kClearCode);
  int run = pixels[0];
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = y == 0 ? 1 : 0; x < width; ++x) {
      const uint8_t pixel = row[x];
      const uint32_t key = static_cast<uint32_t>(run) << 8 | pixel;
      uint32_t slot;
      if (const int code = table.find(key, slot); code >= 0) {
        run = code;
        continue;
      }
      w.put(run);
      run = pixel;
      if (w.next_code >= kLastCode) {
        w.put(kClearCode);
        w.next_code = kFirstFreeCode;
        w.width = kPixelBits + 1;
        table.clear();
      } else {
        table.put(slot, key, w.next_code++);
      }
    }
  }
  w.put(run);
  w.put(kEndCode);
  w.flush();

  for (size_t at = 0; at < codes.size(); at += kBlockBytes) {
    const size_t n = std::min<size_t>(kBlockBytes, codes.size() - at);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
               codes.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  out.push_back(0);  // the empty block that ends the picture
}
