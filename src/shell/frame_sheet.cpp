// The frame sheet's screen: drawn whole on the dialog page each pass, which alone goes to the
// screen with the pointer over it, as the preview's stage does.
#include "shell/frame_sheet.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/cells.h"
#include "core/confirm_box.h"
#include "core/view.h"
#include "shell/frame_buttons.h"
#include "shell/history.h"
#include "shell/side_panels.h"
#include "timeline/frame_commands.h"

namespace {

// PC scan codes (set 1).
constexpr int kEsc = 1, kCtrl = 29, kKeyD = 32, kInsert = 82, kDelete = 83;
// Bits of the mouse_buttons mask, so both buttons held read as 3.
constexpr int kLeftButton = 1, kRightButton = 2;
constexpr int kTextX = 4, kTextY = 2;
constexpr int kCurrentRing = kColourWhite, kDropRing = kColourHighlight;
constexpr int kStepMark = kColourHighlight;
constexpr const char* kHelp = "Click shows, drag moves, Esc leaves";

// Frames fill the sheet row by row: frame 11 is in column 2 of row 1, so its cell starts at x = 2
// + 35 * 2 = 72 and y = 12 + 35 = 47.
int column_x(int f) { return kSheetLeft + kSheetPitch * (f % kSheetColumns); }
int row_y(int f) { return kSheetTop + kSheetPitch * (f / kSheetColumns); }

bool is_frame(int f) { return f >= 0 && f < kFrameCount; }

// A step of the current behaviour (within its count) shows frame f.
bool named_by_current_behaviour(const Editor& ed, int f) {
  // Behaviours count from 1, and the current one may lie past the count, in which case no frame is
  // marked.
  const int b = ed.st.current_behaviour;
  if (b < 1 || b > ed.st.behaviour_count || b >= kBehaviourRows) return false;
  // Steps are read from row 1 on, so the last usable row is kStepRows - 1; the clamp keeps a
  // larger stored count inside the table.
  const int steps =
      std::clamp(ed.data.behaviour_step_count[static_cast<size_t>(b)], 0, kStepRows - 1);
  for (int k = 1; k <= steps; ++k)
    if (ed.data.step_frame[static_cast<size_t>(k)][static_cast<size_t>(b)] == f) return true;
  return false;
}

// Takes the middle pixel of each 3 x 3 block instead of blending, since pixels are palette
// indices: thumbnail row 32 comes from frame row 97.
void draw_thumbnail(Editor& ed, int f) {
  Layer& page = ed.gk.layers[kDialogLayer];
  const CellPlace p = cell_place(f);
  const Layer& cells = ed.gk.layers[static_cast<size_t>(p.layer)];
  const int tx = frame_sheet_thumb_x(f), ty = frame_sheet_thumb_y(f);
  for (int j = 0; j < kThumbSide; ++j) {
    const uint8_t* from =
        &cells[static_cast<size_t>((p.y + kThumbStep * j + 1) * kScreenWidth + p.x + 1)];
    uint8_t* to = &page[static_cast<size_t>((ty + j) * kScreenWidth + tx)];
    for (int i = 0; i < kThumbSide; ++i) to[i] = from[kThumbStep * i];
  }
}

// Later drawing covers earlier: the drop ring replaces the current frame's white one, the step
// mark takes the cell's bottom edge, and the number lies over the thumbnail.
void draw_cell(Editor& ed, const SheetLook& look, int f) {
  draw_thumbnail(ed, f);
  const int x = column_x(f), y = row_y(f), far = kSheetPitch - 1;
  if (f == ed.st.current_frame)
    draw_rect(ed.gk, kDialogLayer, x, y, x + far, y + far, kCurrentRing);
  // drag_to follows the pointer even when nothing is dragged, so drag_from decides whether a ring
  // is due.
  if (look.drag_from >= 0 && f == look.drag_to && f != look.drag_from)
    draw_rect(ed.gk, kDialogLayer, x, y, x + far, y + far, kDropRing);
  if (named_by_current_behaviour(ed, f))
    draw_line(ed.gk, kDialogLayer, x, y + far, x + far, y + far, kStepMark);
  set_text_background_on(ed.gk);
  draw_text(ed.gk, kDialogLayer, std::to_string(f), frame_sheet_thumb_x(f), frame_sheet_thumb_y(f),
            kColourWhite);
  set_text_background_off(ed.gk);
}

// The pointer is stamped on a copy, which leaves the dialog page free of it; the closing loop can
// then call this repeatedly without redrawing the sheet.
void show(Editor& ed) {
  GraphicsKit& gk = ed.gk;
  copy_layer(gk, kDialogLayer, kComposeLayer);
  stamp_block(gk, kComposeLayer, ed.st.pointer_x, ed.st.pointer_y, ed.bitmaps.pointer_images[0]);
  wait_retrace(gk, 1);
  copy_layer(gk, kComposeLayer, kScreenLayer);
}

struct SheetRun {
  SheetLook look;
  int buttons_before = 0;
  bool right_pressed = false;
  bool done = false;
  int shown = -1;  // a frame clicked: shown as the sheet ends
};

// Delete, Insert and Ctrl+D on the frame under the pointer (none away from the frames).
void frame_keys(Editor& ed, SheetRun& run) {
  const int f = frame_sheet_frame_at(ed.st.pointer_x, ed.st.pointer_y);
  if (!is_frame(f)) return;
  const bool ctrl = key_down(ed.gk, kCtrl) != 0;
  FrameCommandResult result;
  if (!ctrl && key_pressed(ed.gk, kDelete)) {
    result = delete_frame(ed, f);
  } else if (!ctrl && key_pressed(ed.gk, kInsert)) {
    result = insert_frame(ed, f);
  } else if (ctrl && key_pressed(ed.gk, kKeyD)) {
    result = duplicate_frame(ed, f);
  } else {
    return;
  }
  // A refusal stays on the top line until a later command or drop succeeds.
  run.look.line = result.refusal.empty() ? kHelp : "Not done: " + result.refusal;
  if (result.refusal.empty()) note_change_now(ed);
}

// Presses and releases are found by comparing this pass's buttons with the last pass's, so it must
// run once after each pointer sample.
void read_buttons(Editor& ed, SheetRun& run) {
  const int buttons = ed.st.mouse_buttons, before = run.buttons_before;
  run.buttons_before = buttons;
  const int f = frame_sheet_frame_at(ed.st.pointer_x, ed.st.pointer_y);
  // Only a right press begun on the sheet counts, and the sheet ends at its release, not while the
  // button is down.
  if ((buttons & kRightButton) != 0 && (before & kRightButton) == 0) run.right_pressed = true;
  if ((buttons & kRightButton) == 0 && run.right_pressed) run.done = true;
  if (buttons == kLeftButton && before == 0) run.look.drag_from = f;
  run.look.drag_to = f;
  // A left press is settled once every button is up. One begun before the sheet opened finds
  // drag_from still -1 and does nothing.
  if (buttons != 0 || (before & kLeftButton) == 0) return;
  const int from = run.look.drag_from;
  run.look.drag_from = -1;
  if (!is_frame(from) || !is_frame(f)) return;
  if (f == from) {
    run.shown = f;
    run.done = true;
    return;
  }
  drop_sheet_frame(ed, from, f);
  run.look.line = kHelp;
}

}  // namespace

int frame_sheet_frame_at(int x, int y) {
  // Tested before dividing, because integer division rounds toward zero: x = 0 would give (0 - 2)
  // / 35 = 0 and pass for column 0.
  if (x < kSheetLeft || y < kSheetTop) return -1;
  const int c = (x - kSheetLeft) / kSheetPitch, r = (y - kSheetTop) / kSheetPitch;
  if (c >= kSheetColumns || r >= kSheetRows) return -1;
  // The grid has 45 cells for 42 frames, so the last three places of the bottom row give -1.
  const int f = r * kSheetColumns + c;
  return is_frame(f) ? f : -1;
}

int frame_sheet_thumb_x(int f) { return column_x(f) + 1; }
int frame_sheet_thumb_y(int f) { return row_y(f) + 1; }

void draw_frame_sheet(Editor& ed, const SheetLook& look) {
  std::memset(ed.gk.layers[kDialogLayer].data(), kColourDialog, ed.gk.layers[kDialogLayer].size());
  set_text_background_off(ed.gk);
  draw_text(ed.gk, kDialogLayer, look.line, kTextX, kTextY, kColourWhite);
  for (int f = 0; f < kFrameCount; ++f) draw_cell(ed, look, f);
}

void drop_sheet_frame(Editor& ed, int from, int to) {
  if (!is_frame(from) || !is_frame(to) || from == to) return;
  move_frame_to(ed, from, to);
  // The current frame is a number, so it must follow its picture: with frame 2 moved to place 5, a
  // current frame 5 becomes 4. This comes before the change is recorded.
  ed.st.current_frame = place_after_move(ed.st.current_frame, from, to);
  note_change_now(ed);
}

void run_frame_sheet(Editor& ed) {
  // History records nothing while a selection floats, so changes made here could not become steps
  // of their own.
  if (ed.st.selection_active == 1) {
    message_box(ed, "Not done:", "put the floating selection down first");
    return;
  }
  SheetRun run;
  run.look.line = kHelp;
  sample_pointer(ed);
  run.buttons_before = ed.st.mouse_buttons;  // a button held as the sheet opens is no press
  while (!run.done) {
    draw_frame_sheet(ed, run.look);
    show(ed);
    sample_pointer(ed);
    // Esc is tested before the commands and leaves shown at -1, so the frame current by then is
    // the one displayed.
    if (key_pressed(ed.gk, kEsc)) break;
    frame_keys(ed, run);
    read_buttons(ed, run);
  }
  // Buttons still held end here, so that they reach nothing on the main screen.
  while (ed.st.mouse_buttons != 0) {
    show(ed);
    sample_pointer(ed);
  }
  clear_layer(ed.gk, kDialogLayer);
  // Needed even when no frame was clicked, since a move, insert or delete may have put other
  // pixels in the current frame.
  show_frame(ed, run.shown >= 0 ? run.shown : ed.st.current_frame);
  draw_options_panel(ed);
}
