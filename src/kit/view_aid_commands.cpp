// Switching the view aids; each redraws the view, and the kept ones are written to view.ini.
#include "kit/view_aid_commands.h"

#include "core/view.h"
#include "kit/view_settings.h"

namespace {

// Colours are matched before the redraw, which may draw with them; after the first match that call
// returns at once. Saving comes last, so the text written holds the new choice.
void changed(Editor& ed) {
  match_view_aid_colours(ed);
  redraw_canvas_view(ed);
  keep_view_settings(ed);
}

}  // namespace

void cycle_onion_skin(Editor& ed) {
  ViewAids& a = ed.view_aids;
  // The remainder wraps the last mode back to 0, off.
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
  // Not passed through changed(), since view_settings_text has no line for this choice.
  redraw_canvas_view(ed);
}

void toggle_mirrored_painting(Editor& ed) {
  ed.view_aids.mirror = !ed.view_aids.mirror;
  redraw_canvas_view(ed);
}

bool box_outlines_on(const Editor& ed) { return ed.view_aids.boxes; }
bool mirrored_painting_on(const Editor& ed) { return ed.view_aids.mirror; }
bool reference_picture_on(const Editor& ed) {
  // A loaded picture can be hidden: toggling clears only `shown`, so both flags are needed.
  return ed.view_aids.reference.loaded && ed.view_aids.reference.shown;
}
