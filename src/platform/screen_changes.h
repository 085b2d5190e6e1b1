// What the window must redraw: the rectangles of the screen that changed since it was last
// shown, and the palette lookup with whole-number scaling that turns them into window pixels.
// Plain arithmetic on pages and pixel rows; the window backend hands the results to SDL.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"

// A rectangle of screen pixels: left, top, width, height.
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ScreenRect&) const = default;
};

// Changed pixels of one row at most this many columns apart share a rectangle, so a
// pointer or a line of text is one rectangle and not a dust of single pixels.
constexpr int kJoinGap = 8;
// More rectangles than this cost more to send than they save; they become their bounding box.
constexpr int kMostChangedRects = 32;

// Rectangles that together hold every pixel in which `now` differs from `before`, and few
// others: a changed run of a row joins the rectangle of the row above it when they overlap
// (counting kJoinGap columns of slack). Empty when the pages are equal.
std::vector<ScreenRect> changed_rects(const Layer& before, const Layer& now);

// The window's colour of each palette index, as the pixel value `map` gives for 8-bit red,
// green and blue (each 6-bit component widened as the screenshots widen it).
template <typename Map>
std::array<uint32_t, 256> window_colours(const DisplayPalette& palette, Map&& map) {
  std::array<uint32_t, 256> colours{};
  auto widen = [](int v) { return static_cast<uint8_t>(((v & 63) << 2) | ((v & 63) >> 4)); };
  for (int i = 0; i < 256; ++i)
    colours[i] = map(widen(palette[i].r), widen(palette[i].g), widen(palette[i].b));
  return colours;
}

// Where the screen lies in a window of w x h pixels: the largest whole-number scale that fits
// (at least 1), centred, the bars around it left to the caller.
struct ScreenPlacement {
  int scale = 1, x = 0, y = 0;
};
ScreenPlacement place_screen(int window_w, int window_h);

// Writes rectangle `r` of `screen`, each pixel as a scale x scale square of its colour, into
// 32-bit window pixels whose row `pitch` pixels apart start at `pixels`; screen pixel (0, 0)
// lands at window pixel (placement.x, placement.y). Window pixels outside w x h are skipped.
void scale_into(const Layer& screen, const std::array<uint32_t, 256>& colours, ScreenRect r,
                ScreenPlacement placement, uint32_t* pixels, int pitch, int w, int h);
