// Undo and redo. A change is one user action that alters the enemy, found when the editor comes
// to rest after it (no button held, no arrow key down, no selection floating): what differs from
// the baseline then is one step. So a stroke is one step from press to release, a selection one
// step from its lift to its put-down, a dialog's OK one step.
#pragma once

#include <string>

#include "core/editor.h"

// Records what changed since the last step, when the editor is at rest and input came since.
void note_changes(Editor& ed);
// A press of the select tool puts a floating selection down before it lifts the next one:
// what the first did is recorded now as its own step, so Ctrl+Z while the next floats goes
// back to the frame with the first put down, and the first's step undoes and redoes as any.
void record_put_down(Editor& ed);
// At the end of a pass: what its input may have changed. A canvas press changes only the frame
// shown (and the one under a floating selection); anything else may change any of the enemy.
void note_pass(Editor& ed);
// After a pass in which a box, a dialog or a menu ran a loop of its own (the frame count moved
// from `frames_before`): what it changed is recorded now, as one step of its own, so the title,
// the recovery copy and Ctrl+Z see it at once.
void note_own_loops(Editor& ed, long frames_before);
// A screen of its own that changed the enemy (the frame sheet): what changed is recorded now as
// one step, however many more that screen makes before it ends.
void note_change_now(Editor& ed);
// Takes the last change back (while a selection floats: cancels it, the frame as before the
// lift); gives the last undone change again. Both show the frame the change touched.
void undo(Editor& ed);
void redo(Editor& ed);
// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; held, they repeat after a short delay. They act
// on a fresh press only: keys still down when a press, a dialog, a field or Play ends wait to be
// pressed again.
void read_history_keys(Editor& ed);
// The window title: the document's name, and a mark while there are changes not saved.
std::string window_title(const Editor& ed);
