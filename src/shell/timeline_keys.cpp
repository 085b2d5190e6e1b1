#include "shell/timeline_keys.h"

#include "core/confirm_box.h"
#include "kit/view_aid_commands.h"
#include "preview/preview_screen.h"
#include "shell/frame_buttons.h"
#include "shell/key_table.h"
#include "shell/side_panels.h"
#include "timeline/frame_commands.h"

namespace {

// The keys' codes and modifiers are the key table's (shell/key_table.h); Ctrl and Shift must be
// held or not as their rows say. Both Ctrl keys are 29, both Alt keys 56.
constexpr int kCtrl = scan::kCtrl, kLeftShift = scan::kLeftShift, kRightShift = scan::kRightShift;
constexpr int kAlt = scan::kAlt;

struct TimelineKey {
  Key key;
  TimelineCommand command;
};
constexpr TimelineKey kKeys[] = {
    {Key::InsertFrame, TimelineCommand::InsertFrame},
    {Key::DuplicateFrame, TimelineCommand::DuplicateFrame},
    {Key::DeleteFrame, TimelineCommand::DeleteFrame},
    {Key::MoveFrameBack, TimelineCommand::MoveFrameBack},
    {Key::MoveFrameOn, TimelineCommand::MoveFrameOn},
    {Key::CopyBoxesToNext, TimelineCommand::CopyBoxesToNext},
    {Key::CopyBoxesToPainted, TimelineCommand::CopyBoxesToPainted},
    {Key::Preview, TimelineCommand::Preview},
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
  if (held(ed, kAlt)) return;
  const bool ctrl = held(ed, kCtrl), shift = held(ed, kLeftShift) || held(ed, kRightShift);
  for (const TimelineKey& k : kKeys) {
    const KeyRow& row = key_row(k.key);
    if ((row.ctrl == Held::yes) != ctrl || (row.shift == Held::yes) != shift ||
        !key_pressed(ed.gk, row.scan_code))
      continue;
    run_timeline_command(ed, k.command);
    sample_pointer(ed);  // a notice or the preview ran its own loop meanwhile
    return;
  }
}
