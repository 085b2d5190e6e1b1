// The frame commands and the preview as the main loop runs them: from their keys, and from the
// More menu's rows.
#pragma once

#include "core/editor.h"

enum class TimelineCommand {
  InsertFrame,
  DuplicateFrame,
  DeleteFrame,
  MoveFrameBack,
  MoveFrameOn,
  CopyBoxesToNext,
  CopyBoxesToPainted,
  Preview,
};

// Runs one on the frame shown: a refusal (or a floating selection, which the frames cannot be
// rearranged under) is said in a notice; otherwise the frame the command leaves current is
// shown and the panels are redrawn.
void run_timeline_command(Editor& ed, TimelineCommand command);
// The same as a plain function of the editor, for a row of the More menu.
template <TimelineCommand command>
void timeline_command(Editor& ed) {
  run_timeline_command(ed, command);
}
// Their keys, each acting once per press: Insert, Ctrl+D, Delete, Ctrl+Page Up, Ctrl+Page Down,
// B, Shift+B and F5.
void apply_timeline_keys(Editor& ed);
