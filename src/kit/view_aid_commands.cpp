// Switching the view aids. Their colours are matched to the palette by the drawing-colour match
// (1..255, no cache of its own on a page), so turning an aid on never changes what the soft
// brush or the blur later match: only the view changes.
#include "kit/view_aid_commands.h"

#include "core/view.h"
#include "effects/palette_match.h"
#include "kit/view_settings.h"

namespace {

// The greys of the checks: light and dark enough for black outlines and white highlights to
// show on both.
constexpr int kCheckLight = 36, kCheckDark = 28;

void changed(Editor& ed) {
  match_view_aid_colours(ed);
  redraw_canvas_view(ed);
  keep_view_settings(ed);
}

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

void cycle_onion_skin(Editor& ed) {
  ViewAids& a = ed.view_aids;
  a.onion = static_cast<OnionSkin>((static_cast<int>(a.onion) + 1) % kOnionSkinModes);
  changed(ed);
}

void toggle_empty_pixels(Editor& ed) {
  ed.view_aids.show_empty = !ed.view_aids.show_empty;
  changed(ed);
}

void toggle_grid(Editor& ed) {
  ed.view_aids.grid = !ed.view_aids.grid;
  changed(ed);
}

void toggle_box_outlines(Editor& ed) {
  ed.view_aids.boxes = !ed.view_aids.boxes;
  redraw_canvas_view(ed);
}

void toggle_mirrored_painting(Editor& ed) {
  ed.view_aids.mirror = !ed.view_aids.mirror;
  redraw_canvas_view(ed);
}

bool box_outlines_on(const Editor& ed) { return ed.view_aids.boxes; }
bool mirrored_painting_on(const Editor& ed) { return ed.view_aids.mirror; }
bool reference_picture_on(const Editor& ed) {
  return ed.view_aids.reference.loaded && ed.view_aids.reference.shown;
}
