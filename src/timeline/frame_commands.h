// The frame commands: frames inserted, duplicated, deleted and moved as a timeline, each frame
// taking its four boxes with it, and every behaviour step that names a moved frame renumbered
// to follow it. Each works on the editor's frame cells and game data in one go, so the undo
// history records it as one change.
#pragma once

#include <string>

#include "core/editor.h"

// What a frame command did: the frame to show afterwards, or why it changed nothing.
struct FrameCommandResult {
  std::string refusal;  // "" when the command was carried out
  int frame = 0;        // the frame to show (the current frame follows a moved frame)
};

// Frames f..40 move up one and frame f becomes empty, with no boxes. Refused when frame 41 is
// painted or named by a step of a behaviour in use, since it would fall off the end.
FrameCommandResult insert_frame(Editor& ed, int f);
// As insert_frame at f + 1, the new frame holding a copy of frame f and its boxes; the copy is
// shown. Steps that named f keep naming f.
FrameCommandResult duplicate_frame(Editor& ed, int f);
// Frame f is removed, f + 1..41 move down one, frame 41 becomes empty; steps that named f
// become "not set" (-1).
FrameCommandResult delete_frame(Editor& ed, int f);
// Frame f swaps places with frame f + by (by -1 back, +1 on); refused at either end.
FrameCommandResult move_frame(Editor& ed, int f, int by);
// Frame `from` moves to place `to`, the frames between moving one place towards `from`: the
// rearrangement of |to - from| steps of move_frame, done at once. Boxes and steps follow.
FrameCommandResult move_frame_to(Editor& ed, int from, int to);
// Where frame `frame` stands after move_frame_to(from, to).
int place_after_move(int frame, int from, int to);
// The four boxes of frame f, corners and values, copied to frame f + 1 (refused from frame
// 41), or to every other painted frame.
FrameCommandResult copy_boxes_to_next(Editor& ed, int f);
FrameCommandResult copy_boxes_to_painted(Editor& ed, int f);

// True when frame f has a non-zero pixel.
bool frame_is_painted(const Editor& ed, int f);
// True when a step of a behaviour in use (its row within the behaviour count, the step within
// its step count) shows frame f.
bool frame_named_by_step(const Editor& ed, int f);
