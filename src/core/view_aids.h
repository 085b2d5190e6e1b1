// What the canvas view can show beyond the frame, for drawing and never saved: the frames
// before and after it darkened where it is empty (onion skin), its empty pixels as checks of
// two greys, and a grid along the edges of the magnified pixels. They are laid over the view
// each time it is redrawn, on the UI page only: the frames, the files and Play never see them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

enum class OnionSkin { Off = 0, Previous = 1, PreviousAndNext = 2 };
constexpr int kOnionSkinModes = 3;

struct ViewAids {
  OnionSkin onion = OnionSkin::Off;   // which neighbouring frames show where the frame is empty
  bool show_empty = false;            // empty pixels as checks of check_dark and check_light
  bool grid = false;                  // lines of colour 8 between the pixels, from zoom 4 up
  std::array<uint8_t, 256> darker{};  // each colour's half-bright match; filled before onion is on
  int check_dark = 0, check_light = 0;  // the two greys of the checks; filled before they show
  std::string settings_path;            // the view.ini the choices are kept in; "" keeps none
};
