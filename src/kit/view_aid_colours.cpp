// The view aids' colours are matched to the palette by the drawing-colour match (1..255, no
// cache of its own on a page), so turning an aid on never changes what the soft brush or the
// blur later match: only the view changes.
#include "kit/view_aid_colours.h"

#include "effects/palette_match.h"

namespace {

// The greys of the checks: light and dark enough for black outlines and white highlights to
// show on both.
constexpr int kCheckLight = 36, kCheckDark = 28;

}  // namespace

void match_view_aid_colours(Editor& ed) {
  ViewAids& a = ed.view_aids;
  if (a.check_light != 0) return;  // matched already: the palette is fixed for the run
  DrawingColourMatch match(ed.palette);
  for (int c = 0; c < 256; ++c) {
    const Rgb6& e = ed.palette.entries[static_cast<size_t>(c)];
    a.darker[static_cast<size_t>(c)] =
        static_cast<uint8_t>(match.nearest(e.r / 2, e.g / 2, e.b / 2));
  }
  a.check_light = match.nearest(kCheckLight, kCheckLight, kCheckLight);
  a.check_dark = match.nearest(kCheckDark, kCheckDark, kCheckDark);
}
