// The eyedropper of Alt + click.
#include "kit/eyedropper.h"

#include "core/canvas_position.h"
#include "core/cells.h"

bool pick_colour_under_pointer(Editor& ed) {
  EditorState& st = ed.st;
  const int fx = canvas_x(ed, st.pointer_x), fy = canvas_y(ed, st.pointer_y);
  // This must precede the pixel reads, which use fx and fy as cell coordinates; off the frame the
  // current colour stays as it was.
  if (!inside_cell(fx, fy)) return false;
  int colour = cell_pixel(ed, st.current_frame, fx, fy);
  if (colour == 0 && st.selection_active == 1) colour = cell_pixel(ed, st.underlying_frame, fx, fy);
  st.current_colour = colour;
  return true;
}
