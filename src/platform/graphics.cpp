// Pages, pixels, the exact line, blocks and stamps, text, palette and the frame clock.
#include "platform/graphics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#endif

#include "platform/recovery_store.h"

namespace {

bool valid_layer(int layer) { return layer >= 0 && layer < kLayerCount; }

bool in_clip(const GraphicsKit& gk, int x, int y) {
  return x >= gk.clip.left && x <= gk.clip.right && y >= gk.clip.top && y <= gk.clip.bottom;
}

// Clip box limited to the page, so clipped writes never leave the layer.
ClipBox page_clip(const GraphicsKit& gk) {
  ClipBox c = gk.clip;
  c.left = std::max(c.left, 0);
  c.top = std::max(c.top, 0);
  c.right = std::min(c.right, kScreenWidth - 1);
  c.bottom = std::min(c.bottom, kScreenHeight - 1);
  return c;
}

void end_frame(GraphicsKit& gk) {
  if (const int signal = termination_signal(); signal != 0) throw TerminationRequested{signal};
  ++gk.frames;
  gk.keys_before = gk.input.keys;
  gk.input.wheel = 0;
  if (gk.backend != nullptr)
    gk.backend->end_frame(gk.layers[0], gk.palette, gk.key_handler_installed, gk.input);
  for (int k = 0; k < 128; ++k) gk.held_at_install[k] = gk.held_at_install[k] && gk.input.keys[k];
}

void set_header(SpriteBuffer& buffer, int width, int height) {
  const int w8 = width * 8;
  buffer.bytes[0] = static_cast<uint8_t>(w8 & 0xFF);
  buffer.bytes[1] = static_cast<uint8_t>((w8 >> 8) & 0xFF);
  buffer.bytes[2] = static_cast<uint8_t>(height & 0xFF);
  buffer.bytes[3] = static_cast<uint8_t>((height >> 8) & 0xFF);
}

// Width and height of a stamped block, limited to what the buffer really holds.
bool stamp_extent(const SpriteBuffer& buffer, int& w, int& h) {
  if (buffer.bytes.size() < 4) return false;
  w = sprite_width(buffer);
  h = sprite_height(buffer);
  if (w <= 0 || h <= 0) return false;
  const size_t room = buffer.bytes.size() - 4;
  if (static_cast<size_t>(w) * static_cast<size_t>(h) > room) h = static_cast<int>(room / w);
  return h > 0;
}

// Lays a page over another: every pixel but 0 of `over` replaces the one of `page`. Two
// distinct layers never overlap, and saying so (__restrict, which GCC honours on parameters)
// spares the compiler the overlap check that kept it from vectorising the loop at -O2. The
// branch-free select then runs 32 bytes a step where the processor has AVX2 (GCC builds the
// loop for it and for plain x86-64, and picks at start), under two page copies; where it has
// AVX-512, 64 bytes are stored at once under the mask of those that are not 0, so the page
// below is not even read.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define DABWICK_PICKED_CLONES 1
__attribute__((target_clones("avx2", "default")))
#endif
void select_over(uint8_t* __restrict page, const uint8_t* __restrict over) {
  for (int i = 0; i < kLayerBytes; ++i) {
    const uint8_t v = over[i];
    const uint8_t keep = static_cast<uint8_t>(-(v == 0));
    page[i] = static_cast<uint8_t>((page[i] & keep) | v);  // v is 0 wherever keep is set
  }
}

#ifdef DABWICK_PICKED_CLONES
__attribute__((target("avx512f,avx512bw"))) void store_over_masked(uint8_t* page,
                                                                   const uint8_t* over) {
  static_assert(kLayerBytes % 64 == 0);
  for (int i = 0; i < kLayerBytes; i += 64) {
    const __m512i v = _mm512_loadu_si512(over + i);
    _mm512_mask_storeu_epi8(page + i, _mm512_test_epi8_mask(v, v), v);
  }
}
#endif

void lay_over(uint8_t* page, const uint8_t* over) {
#ifdef DABWICK_PICKED_CLONES
  if (__builtin_cpu_supports("avx512bw")) return store_over_masked(page, over);
#endif
  select_over(page, over);
}

// The same for a run of `n` bytes, eight at a time in one 64-bit word with no branch per
// pixel (GCC's -O2 vectorises no loop of unknown length): a byte's top bit after adding 0x7F
// to its low seven bits, or'ed with the byte, tells whether it is other than 0.
void lay_run_over(uint8_t* page, const uint8_t* over, int n) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F, kOnes = 0x0101010101010101;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t v, p;
    std::memcpy(&v, over + i, 8);
    std::memcpy(&p, page + i, 8);
    const uint64_t painted = ((((v & kLow7) + kLow7) | v) >> 7 & kOnes) * 0xFF;
    p = (p & ~painted) | v;
    std::memcpy(page + i, &p, 8);
  }
  for (; i < n; ++i)
    if (over[i] != 0) page[i] = over[i];
}

}  // namespace

int sprite_width(const SpriteBuffer& buffer) {
  if (buffer.bytes.size() < 4) return 0;
  return (buffer.bytes[0] | (buffer.bytes[1] << 8)) / 8;
}

int sprite_height(const SpriteBuffer& buffer) {
  if (buffer.bytes.size() < 4) return 0;
  return buffer.bytes[2] | (buffer.bytes[3] << 8);
}

int init_services(GraphicsKit& gk, int offscreen_layers) {
  if (offscreen_layers < 0 || offscreen_layers > kLayerCount - 1) return 3;
  for (Layer& l : gk.layers) l.fill(0);
  gk.clip = ClipBox{};
  gk.stamp_mode = StampMode::transparent;
  gk.text_style = 0;
  gk.text_background = 0;
  gk.input.left = gk.input.right = gk.input.middle = false;
  gk.copied_to_screen_since_wait = false;
  return 0;
}

void shutdown_services(GraphicsKit& gk) {
  if (gk.key_handler_installed) remove_key_handler(gk);
}

void copy_layer(GraphicsKit& gk, int source, int destination) {
  if (source == destination || !valid_layer(source) || !valid_layer(destination)) return;
  gk.layers[destination] = gk.layers[source];
  if (destination == 0) {
    gk.copied_to_screen_since_wait = true;
    end_frame(gk);
  }
}

void copy_layer_transparent(GraphicsKit& gk, int source, int destination) {
  if (source == destination || !valid_layer(source) || !valid_layer(destination)) return;
  lay_over(gk.layers[destination].data(), gk.layers[source].data());
  if (destination == 0) {
    gk.copied_to_screen_since_wait = true;
    end_frame(gk);
  }
}

void clear_layer(GraphicsKit& gk, int layer) {
  if (valid_layer(layer)) gk.layers[layer].fill(0);
}

void set_pixel(GraphicsKit& gk, int layer, int x, int y, int colour) {
  if (!valid_layer(layer) || !in_clip(gk, x, y)) return;
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  gk.layers[layer][y * kScreenWidth + x] = static_cast<uint8_t>(colour);
}

int get_pixel(const GraphicsKit& gk, int layer, int x, int y) {
  if (!valid_layer(layer) || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return gk.layers[layer][y * kScreenWidth + x];
}

void draw_line(GraphicsKit& gk, int layer, int x1, int y1, int x2, int y2, int colour) {
  visit_line_points(x1, y1, x2, y2, [&](int x, int y) { set_pixel(gk, layer, x, y, colour); });
}

void fill_rect(GraphicsKit& gk, int layer, int x1, int y1, int x2, int y2, int colour) {
  if (!valid_layer(layer)) return;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  for (int y = y1; y <= y2; ++y)
    std::memset(&gk.layers[layer][y * kScreenWidth + x1], colour & 0xFF, x2 - x1 + 1);
}

void draw_rect(GraphicsKit& gk, int layer, int x1, int y1, int x2, int y2, int colour) {
  fill_rect(gk, layer, x1, y1, x2, y1, colour);
  fill_rect(gk, layer, x1, y2, x2, y2, colour);
  fill_rect(gk, layer, x1, y1, x1, y2, colour);
  fill_rect(gk, layer, x2, y1, x2, y2, colour);
}

void draw_ellipse(GraphicsKit& gk, int layer, int cx, int cy, int rx, int ry, int colour) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  if (rx == 0 || ry == 0) {
    draw_line(gk, layer, cx - rx, cy - ry, cx + rx, cy + ry, colour);
    return;
  }
  // Midpoint ellipse: a closed outline through the four extreme points.
  const long long a2 = static_cast<long long>(rx) * rx, b2 = static_cast<long long>(ry) * ry;
  auto plot4 = [&](int x, int y) {
    set_pixel(gk, layer, cx + x, cy + y, colour);
    set_pixel(gk, layer, cx - x, cy + y, colour);
    set_pixel(gk, layer, cx + x, cy - y, colour);
    set_pixel(gk, layer, cx - x, cy - y, colour);
  };
  long long x = 0, y = ry;
  long long px = 0, py = 2 * a2 * y;
  long long p = b2 - a2 * ry + a2 / 4;
  while (px < py) {
    plot4(static_cast<int>(x), static_cast<int>(y));
    ++x;
    px += 2 * b2;
    if (p < 0) {
      p += b2 + px;
    } else {
      --y;
      py -= 2 * a2;
      p += b2 + px - py;
    }
  }
  p = b2 * (2 * x + 1) * (2 * x + 1) / 4 + a2 * (y - 1) * (y - 1) - a2 * b2;
  while (y >= 0) {
    plot4(static_cast<int>(x), static_cast<int>(y));
    if (y == 0) {
      // A flat ellipse reaches its centre row short of the radius: finish the row to the
      // extreme points so the outline stays closed there.
      while (x < rx) plot4(static_cast<int>(++x), 0);
      break;
    }
    --y;
    py -= 2 * a2;
    if (p > 0) {
      p += a2 - py;
    } else {
      ++x;
      px += 2 * b2;
      p += a2 - py + px;
    }
  }
}

void set_clip_box(GraphicsKit& gk, int x1, int y1, int x2, int y2) {
  gk.clip.left = std::min(x1, x2);
  gk.clip.right = std::max(x1, x2);
  gk.clip.top = std::min(y1, y2);
  gk.clip.bottom = std::max(y1, y2);
}

void reset_clip_box(GraphicsKit& gk) { gk.clip = ClipBox{}; }

void grab_block(const GraphicsKit& gk, int layer, int x1, int y1, int x2, int y2,
                SpriteBuffer& buffer) {
  if (!valid_layer(layer) || buffer.bytes.size() < 4) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::clamp(x1, 0, kScreenWidth - 1);
  x2 = std::clamp(x2, 0, kScreenWidth - 1);
  y1 = std::clamp(y1, 0, kScreenHeight - 1);
  y2 = std::clamp(y2, 0, kScreenHeight - 1);
  const int w = x2 - x1 + 1;
  int h = y2 - y1 + 1;
  const size_t room = buffer.bytes.size() - 4;
  if (static_cast<size_t>(w) * h > room) h = static_cast<int>(room / w);
  set_header(buffer, w, h);
  uint8_t* out = buffer.bytes.data() + 4;
  for (int r = 0; r < h; ++r)
    std::memcpy(out + static_cast<size_t>(r) * w, &gk.layers[layer][(y1 + r) * kScreenWidth + x1],
                w);
}

void set_stamp_transparent(GraphicsKit& gk) { gk.stamp_mode = StampMode::transparent; }
void set_stamp_solid(GraphicsKit& gk) { gk.stamp_mode = StampMode::solid; }

namespace {

// Copies the `n` pixels of `s` that are not 0 onto `d`. Sprites are long runs of empty or of
// painted pixels, so eight at a time are left or copied whole when they are all one or the other.
void stamp_row_transparent(uint8_t* d, const uint8_t* s, int n) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t eight;
    std::memcpy(&eight, s + i, 8);
    if (eight == 0) continue;
    if (((eight - kOnes) & ~eight & kHighs) == 0) {  // no byte of the eight is 0
      std::memcpy(d + i, s + i, 8);
      continue;
    }
    for (int k = i; k < i + 8; ++k)
      if (s[k] != 0) d[k] = s[k];
  }
  for (; i < n; ++i)
    if (s[i] != 0) d[i] = s[i];
}

}  // namespace

void stamp_block(GraphicsKit& gk, int layer, int x, int y, const SpriteBuffer& buffer) {
  int w, h;
  if (!valid_layer(layer) || !stamp_extent(buffer, w, h)) return;
  const ClipBox c = page_clip(gk);
  const int c0 = std::max(0, c.left - x), c1 = std::min(w - 1, c.right - x);
  const int r0 = std::max(0, c.top - y), r1 = std::min(h - 1, c.bottom - y);
  if (c0 > c1 || r0 > r1) return;
  const uint8_t* src = sprite_pixels(buffer);
  const bool solid = gk.stamp_mode == StampMode::solid;
  for (int r = r0; r <= r1; ++r) {
    const uint8_t* s = src + static_cast<size_t>(r) * w + c0;
    uint8_t* d = &gk.layers[layer][(y + r) * kScreenWidth + x + c0];
    const int n = c1 - c0 + 1;
    if (solid) {
      std::memcpy(d, s, n);
    } else {
      stamp_row_transparent(d, s, n);
    }
  }
}

void stamp_block_scaled(GraphicsKit& gk, int layer, int x, int y, const SpriteBuffer& buffer,
                        int new_width, int new_height) {
  int w, h;
  if (!valid_layer(layer) || new_width <= 0 || new_height <= 0 || !stamp_extent(buffer, w, h))
    return;
  // Steps in 1/128 of a source pixel, truncated; 16-bit accumulators that wrap, no division
  // per pixel. The accumulator of column k is k * step modulo 2^16, so the columns and rows
  // inside the clip box are found directly and the columns' mapping is worked out once.
  const uint16_t xstep = static_cast<uint16_t>((sprite_width(buffer) * 128) / new_width);
  const uint16_t ystep = static_cast<uint16_t>((sprite_height(buffer) * 128) / new_height);
  const ClipBox c = page_clip(gk);
  const int64_t first_col = std::max<int64_t>(0, int64_t{c.left} - x);
  const int64_t last_col = std::min<int64_t>(new_width - 1, int64_t{c.right} - x);
  const int64_t first_row = std::max<int64_t>(0, int64_t{c.top} - y);
  const int64_t last_row = std::min<int64_t>(new_height - 1, int64_t{c.bottom} - y);
  if (first_col > last_col || first_row > last_row) return;
  // The source column of each page column the stamp covers (at most a page row). A column
  // whose source lies past the block (only when an accumulator wraps) is left as it is.
  const int n = static_cast<int>(last_col - first_col + 1);
  std::array<uint16_t, kScreenWidth> from_column;
  bool every_column = true;
  bool one_to_one = true;  // page columns and source columns step together (no zoom)
  for (int k = 0; k < n; ++k) {
    const uint64_t col = static_cast<uint64_t>(first_col + k);
    from_column[k] = static_cast<uint16_t>(static_cast<uint16_t>(col * xstep) >> 7);
    every_column = every_column && from_column[k] < w;
    one_to_one = one_to_one && from_column[k] == from_column[0] + k;
  }
  const bool solid = gk.stamp_mode == StampMode::solid;
  const uint8_t* src = sprite_pixels(buffer);
  // A zoomed view shows each source row on several page rows: the row is scaled once.
  std::array<uint8_t, kScreenWidth> scaled;
  int scaled_row = -1;
  for (int64_t r = first_row; r <= last_row; ++r) {
    const int sr = static_cast<uint16_t>(static_cast<uint64_t>(r) * ystep) >> 7;
    if (sr >= h) continue;
    const uint8_t* srow = src + static_cast<size_t>(sr) * w;
    uint8_t* d = &gk.layers[layer][(y + r) * kScreenWidth + x + first_col];
    if (!every_column) {
      for (int k = 0; k < n; ++k)
        if (from_column[k] < w && (solid || srow[from_column[k]] != 0)) d[k] = srow[from_column[k]];
      continue;
    }
    // Unzoomed, a page row is a run of its source row and is laid straight from it.
    const uint8_t* run = srow + from_column[0];
    if (!one_to_one) {
      if (sr != scaled_row) {
        for (int k = 0; k < n; ++k) scaled[k] = srow[from_column[k]];
        scaled_row = sr;
      }
      run = scaled.data();
    }
    if (solid)
      std::memcpy(d, run, n);
    else
      lay_run_over(d, run, n);
  }
}

void draw_text(GraphicsKit& gk, int layer, const std::string& text, int x, int y, int colour,
               int style) {
  if (!valid_layer(layer)) return;
  const int s = style == kCurrentStyle ? gk.text_style : style;
  const bool background = s & 1, bold = s & 2, italic = s & 4, underline = s & 8;
  int gx = x + (italic ? 2 : 0);
  for (unsigned char ch : text) {
    for (int r = 0; r < 8; ++r) {
      const int py = y + r;
      if (py < gk.clip.top || py > gk.clip.bottom) continue;
      const int slant = italic ? (r >= 5 ? 2 : (r >= 1 ? 1 : 0)) : 0;
      const uint8_t bits = kFont8x8[ch][r];
      // Background first, so that a bold stroke's second pixel is not painted over by the
      // background of the clear pixel right of it.
      if (background)
        for (int b = 0; b < 8; ++b)
          if (!(bits & (0x80 >> b))) set_pixel(gk, layer, gx + b - slant, py, gk.text_background);
      for (int b = 0; b < 8; ++b) {
        if (!(bits & (0x80 >> b))) continue;
        const int px = gx + b - slant;
        set_pixel(gk, layer, px, py, colour);
        if (bold) set_pixel(gk, layer, px + 1, py, colour);
      }
    }
    if (underline) draw_line(gk, layer, gx, y + 8, gx + 8 + 1, y + 8, colour);
    gx += 8 + (bold ? 1 : 0);
  }
}

void set_text_background_on(GraphicsKit& gk) { gk.text_style |= 1; }
void set_text_background_off(GraphicsKit& gk) { gk.text_style &= ~1; }

void set_palette_entry(GraphicsKit& gk, int index, int red, int green, int blue) {
  if (index < 0 || index > 255) return;
  gk.palette[index] = Rgb6{static_cast<int16_t>(red & 63), static_cast<int16_t>(green & 63),
                           static_cast<int16_t>(blue & 63)};
}

void wait_retrace(GraphicsKit& gk, int count) {
  for (int i = 0; i < count; ++i) {
    if (!gk.copied_to_screen_since_wait) end_frame(gk);
    gk.copied_to_screen_since_wait = false;
  }
}

void timed_wait_or_key(GraphicsKit& gk, int frames) {
  // A key already held when the wait begins does not end it: only a new press does, so a
  // message is not skipped by the key that happened to be down when it appeared.
  std::array<bool, 128> held = gk.input.keys;
  for (int i = 0; i < frames; ++i) {
    for (int k = 1; k < 128; ++k) {
      if (gk.input.keys[k] && !held[k]) return;
      held[k] = held[k] && gk.input.keys[k];
    }
    if (!gk.input.typed.empty()) return;
    wait_retrace(gk, 1);
  }
}

int read_mouse_x(const GraphicsKit& gk) { return std::clamp(gk.input.mouse_x, 0, 319); }
int read_mouse_y(const GraphicsKit& gk) { return std::clamp(gk.input.mouse_y, 0, 199); }
int mouse_left_down(const GraphicsKit& gk) { return gk.input.left ? -1 : 0; }
int mouse_right_down(const GraphicsKit& gk) { return gk.input.right ? -1 : 0; }

void set_window_title(GraphicsKit& gk, const std::string& title) {
  if (gk.window_title == title) return;
  gk.window_title = title;
  if (gk.backend != nullptr) gk.backend->set_title(title);
}

void tell_shown_frame(GraphicsKit& gk, int frame) {
  if (gk.told_frame == frame) return;
  gk.told_frame = frame;
  if (gk.backend != nullptr) gk.backend->set_shown_frame(frame);
}

void install_key_handler(GraphicsKit& gk) {
  if (gk.key_handler_installed) return;
  gk.key_handler_installed = true;
  gk.held_at_install = gk.input.keys;
  gk.input.typed.clear();
}

void remove_key_handler(GraphicsKit& gk) {
  gk.key_handler_installed = false;
  gk.input.typed.clear();
}

int key_down(const GraphicsKit& gk, int scan_code) {
  if (!gk.key_handler_installed || scan_code < 0 || scan_code > 127) return 0;
  return gk.input.keys[scan_code] && !gk.held_at_install[scan_code] ? -1 : 0;
}

bool key_pressed(const GraphicsKit& gk, int scan_code) {
  return key_down(gk, scan_code) != 0 && !gk.keys_before[scan_code];
}

bool any_key_down(const GraphicsKit& gk) {
  for (int k = 1; k < 128; ++k)
    if (gk.input.keys[k]) return true;
  return false;
}

int next_typed_character(GraphicsKit& gk) {
  if (gk.key_handler_installed || gk.input.typed.empty()) return -1;
  const int c = gk.input.typed.front();
  gk.input.typed.pop_front();
  return c;
}

bool close_requested(GraphicsKit& gk) {
  const bool r = gk.input.close_requested;
  gk.input.close_requested = false;
  return r;
}

int take_wheel(GraphicsKit& gk) {
  const int notches = gk.input.wheel;
  gk.input.wheel = 0;
  return notches;
}

void toggle_fullscreen(GraphicsKit& gk) {
  if (gk.backend != nullptr) gk.backend->toggle_fullscreen();
}
