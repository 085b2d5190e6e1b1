/*
 * Turns a key press or a direct call into a frame command or the preview. apply_timeline_keys
 * compares the held modifiers and the pressed key with a table and hands the match to
 * run_timeline_command. That passes the current frame to carry_out, then either shows the refusal
 * in a notice or shows the frame the command returned.
 */
#include "shell/timeline_keys.h"

#include "core/confirm_box.h"
#include "kit/view_aid_commands.h"
#include "preview/preview_screen.h"
#include "shell/frame_buttons.h"
#include "shell/side_panels.h"
#include "timeline/frame_commands.h"

namespace {

// PC scan codes (set 1). Both Ctrl keys are 29, both Alt keys 56.
constexpr int kCtrl = 29, kLeftShift = 42, kRightShift = 54, kAlt = 56;
constexpr int kInsert = 82, kDelete = 83, kPageUp = 73, kPageDown = 81;
constexpr int kKeyB = 48, kKeyD = 32, kF5 = 63;

// Both modifiers must match exactly, so Ctrl+B finds no row: B is listed only without Ctrl.
struct TimelineKey {
  int key;
  bool ctrl, shift;  // held (true) or not held (false)
  TimelineCommand command;
};
constexpr TimelineKey kKeys[] = {
    {kInsert, false, false, TimelineCommand::InsertFrame},
    {kKeyD, true, false, TimelineCommand::DuplicateFrame},
    {kDelete, false, false, TimelineCommand::DeleteFrame},
    {kPageUp, true, false, TimelineCommand::MoveFrameBack},
    {kPageDown, true, false, TimelineCommand::MoveFrameOn},
    {kKeyB, false, false, TimelineCommand::CopyBoxesToNext},
    {kKeyB, false, true, TimelineCommand::CopyBoxesToPainted},
    {kF5, false, false, TimelineCommand::Preview},
};

bool held(const Editor& ed, int code) { return key_down(ed.gk, code) != 0; }

// Preview never arrives here from run_timeline_command, which deals with it first; its case only
// completes the switch and yields a result that changes nothing.
FrameCommandResult carry_out(Editor& ed, TimelineCommand command, int f) {
  switch (command) {
    case TimelineCommand::InsertFrame: return insert_frame(ed, f);
    case TimelineCommand::DuplicateFrame: return duplicate_frame(ed, f);
    case TimelineCommand::DeleteFrame: return delete_frame(ed, f);
    case TimelineCommand::MoveFrameBack: return move_frame(ed, f, -1);
    case TimelineCommand::MoveFrameOn: return move_frame(ed, f, 1);
    case TimelineCommand::CopyBoxesToNext: return copy_boxes_to_next(ed, f);
    case TimelineCommand::CopyBoxesToPainted: return copy_boxes_to_painted(ed, f);
    case TimelineCommand::Preview: break;
  }
  return {"", f};
}

}  // namespace

void run_timeline_command(Editor& ed, TimelineCommand command) {
  // Comes before the selection test, so the preview also runs with a floating selection.
  if (command == TimelineCommand::Preview) {
    match_view_aid_colours(ed);  // the preview's checks are the view's
    run_preview(ed);
    return;
  }
  if (ed.st.selection_active == 1) {
    message_box(ed, "Not done:", "put the floating selection down first");
    return;
  }
  const FrameCommandResult result = carry_out(ed, command, ed.st.current_frame);
  ed.history.maybe_changed = true;  // the next rest records the whole command as one change
  if (!result.refusal.empty()) {
    message_box(ed, "Not done:", result.refusal);
    return;
  }
  // The frame returned may differ from the one passed in: duplicating frame 5 shows frame 6.
  show_frame(ed, result.frame);
  draw_options_panel(ed);
}

void apply_timeline_keys(Editor& ed) {
  // The table has no column for Alt, so without this Alt+F5 would count as F5.
  if (held(ed, kAlt)) return;
  const bool ctrl = held(ed, kCtrl), shift = held(ed, kLeftShift) || held(ed, kRightShift);
  for (const TimelineKey& k : kKeys) {
    if (k.ctrl != ctrl || k.shift != shift || !key_pressed(ed.gk, k.key)) continue;
    run_timeline_command(ed, k.command);
    sample_pointer(ed);  // a notice or the preview ran its own loop meanwhile
    return;
  }
}
