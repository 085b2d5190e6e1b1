// The frame sheet (F6): a screen of its own showing all 42 frames at a third of their size, in
// 9 columns and 5 rows under a line of text. Each thumbnail carries its number; the current
// frame is framed in white, the frames a step of the current behaviour shows are underlined in
// the highlight colour. A click on a frame shows it and returns to the editor; a drag of one
// frame onto another's place moves it there (the frames between make room, as Ctrl+PgUp and
// Ctrl+PgDn would, boxes and steps following); Delete, Insert and Ctrl+D act on the frame under
// the pointer; Esc or a right click leaves. Each change is one undo step.
#pragma once

#include <string>

#include "core/editor.h"

constexpr int kSheetColumns = 9, kSheetRows = 5;
constexpr int kSheetLeft = 2, kSheetTop = 12;  // the first cell's corner
constexpr int kSheetPitch = 35;                // a cell: a ring of 1 about 33 x 33 pixels
constexpr int kThumbSide = 33;
constexpr int kThumbStep = 3;  // thumbnail pixel (i, j) shows frame pixel (3i + 1, 3j + 1)

// The frame whose cell holds screen point (x, y), or -1.
int frame_sheet_frame_at(int x, int y);
// The top-left screen pixel of frame f's thumbnail.
int frame_sheet_thumb_x(int f);
int frame_sheet_thumb_y(int f);

// What the sheet shows besides the frames.
struct SheetLook {
  std::string line;    // the line of text at the top
  int drag_from = -1;  // the frame being dragged, -1 for none
  int drag_to = -1;    // the place under the pointer while dragging
};
// Draws the whole sheet on the dialog page.
void draw_frame_sheet(Editor& ed, const SheetLook& look);
// A drag of frame `from` dropped on place `to`: the frames rearranged, the current frame
// following its frame, the change recorded as one step.
void drop_sheet_frame(Editor& ed, int from, int to);

void run_frame_sheet(Editor& ed);
