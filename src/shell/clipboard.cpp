// Copy and the three Paste commands. The clipboard is the work cell 42 and cell 43 is where
// Paste Under lays the frame over it; the transfers are always whole 100 x 100 cells, whatever
// the selection.
#include "shell/clipboard.h"

#include "core/cells.h"
#include "core/view.h"

namespace {

void grab_cell(Editor& ed, int cell) {
  locate_frame(ed, cell);
  const EditorState& st = ed.st;
  grab_block(ed.gk, st.cell_layer, st.cell_x, st.cell_y, st.cell_x + 99, st.cell_y + 99,
             ed.big_buffer);
}

void stamp_cell(Editor& ed, int cell) {
  locate_frame(ed, cell);
  stamp_block(ed.gk, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y, ed.big_buffer);
}

// Every paste ends with the current frame located and shown.
void finish_paste(Editor& ed) {
  set_stamp_transparent(ed.gk);
  locate_frame(ed, ed.st.current_frame);
  redraw_canvas_view(ed);
}

}  // namespace

void copy_to_clipboard(Editor& ed) {
  ed.st.clipboard_filled = 1;
  clear_layer(ed.gk, kDialogLayer);
  grab_cell(ed, ed.st.current_frame);
  set_stamp_solid(ed.gk);
  stamp_cell(ed, kClipboardCell);
  set_stamp_transparent(ed.gk);
  locate_frame(ed, ed.st.current_frame);
}

// The clipboard replaces the frame, empty pixels included.
void paste_solid(Editor& ed) {
  if (ed.st.clipboard_filled != 1) return;
  grab_cell(ed, kClipboardCell);
  set_stamp_solid(ed.gk);
  stamp_cell(ed, ed.st.current_frame);
  finish_paste(ed);
}

// The frame lies over the clipboard: the clipboard shows only where the frame is empty.
void paste_under(Editor& ed) {
  if (ed.st.clipboard_filled != 1) return;
  grab_cell(ed, kClipboardCell);
  set_stamp_solid(ed.gk);
  stamp_cell(ed, kPasteWorkCell);
  grab_cell(ed, ed.st.current_frame);
  set_stamp_transparent(ed.gk);
  stamp_cell(ed, kPasteWorkCell);
  grab_cell(ed, kPasteWorkCell);
  set_stamp_solid(ed.gk);
  stamp_cell(ed, ed.st.current_frame);
  finish_paste(ed);
}

// The clipboard's empty pixels leave the frame as it was.
void paste_over(Editor& ed) {
  if (ed.st.clipboard_filled != 1) return;
  grab_cell(ed, kClipboardCell);
  set_stamp_transparent(ed.gk);
  stamp_cell(ed, ed.st.current_frame);
  finish_paste(ed);
}
