// What the canvas view can show beyond the frame, for drawing and never saved: the frames
// before and after it darkened where it is empty (onion skin), a reference picture under it,
// its empty pixels as checks of two greys, a grid along the edges of the magnified pixels, the
// outlines of its boxes and, while painting is mirrored, the line of the frame's middle. They
// are laid over the view each time it is redrawn, on the UI page only: the frames, the files
// and Play never see them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class OnionSkin { Off = 0, Previous = 1, PreviousAndNext = 2 };
constexpr int kOnionSkinModes = 3;

// The darkened neighbours of the frame shown, made once and made again only when the frames,
// their pixels or the darkening change, so that a redraw while painting costs one pass over the
// view's pixels.
struct OnionImage {
  int before = -1, after = -1;  // the frames it was made from; -1 for none
  bool made = false;
  std::vector<uint8_t> before_pixels, after_pixels;  // their pixels then, 100 x 100, row by row
  std::vector<uint8_t> shades;        // 100 x 100: the darkened pixel, 0 where neither is painted
  std::array<uint8_t, 256> darker{};  // the darkening the shades were made with
  // The brush writes only the frame shown, so a redraw of its stroke need not compare the
  // neighbours again when they were known current earlier in the same held press, no further
  // back than the pass before, and nothing but the stroke has run since (see onion_shades).
  bool brush_redraw = false;   // set by the brush around its own redraw
  long current_at_frame = -1;  // the frame end count when the neighbours were last known current
  int current_at_hold = 0;     // and the press's held passes then
};

// The checks of two greys over the view's 100 x 100 screen pixels, made again when the greys
// change; laid under what is still empty after the view is drawn.
struct CheckImage {
  int dark = -1, light = -1;
  std::vector<uint8_t> pixels;
};

// A picture to trace, fitted into the frame's 100 x 100 pixels and matched to the palette at
// half brightness (kit/reference_picture.h): shown under the frame where its pixel is empty.
struct ReferenceImage {
  bool loaded = false;          // shades hold a picture
  bool shown = false;           // R: shown under the frame
  std::string enemy;            // the document it was chosen or remembered for
  std::string path;             // the picture's file, as the host names it
  std::vector<uint8_t> shades;  // 100 x 100, row by row: the palette index, 0 where none
};

struct ViewAids {
  OnionSkin onion = OnionSkin::Off;   // which neighbouring frames show where the frame is empty
  bool show_empty = false;            // empty pixels as checks of check_dark and check_light
  bool grid = false;                  // lines of colour 8 between the pixels, from zoom 4 up
  std::array<uint8_t, 256> darker{};  // each colour's half-bright match; filled before onion is on
  int check_dark = 0, check_light = 0;  // the two greys of the checks; filled before they show
  bool boxes = false;                   // X: the frame's hit and attack boxes outlined
  bool mirror = false;                  // M: painting is mirrored; the view marks the middle
  std::string settings_path;            // the view.ini the choices are kept in; "" keeps none
  OnionImage onion_image;
  CheckImage check_image;
  ReferenceImage reference;
  // view.ini's reference pictures, by the enemy they were chosen for: (enemy, host path).
  std::vector<std::pair<std::string, std::string>> remembered_references;
};
