// A behaviour as the game moves it: each step shows its frame at a position on a stage, and the
// step's move a (across) and move b (down) carry the position on, in frame pixels times the
// scale, wrapping at the stage's edges. The preview screen and the moving GIF both draw it.
#pragma once

#include "core/editor.h"
#include "platform/indexed_image.h"

constexpr int kStageFrameSize = 100;    // a frame's side in frame pixels
constexpr int kStageHitColour = 10;     // hit box outlines: light green in the shipped palette
constexpr int kStageAttackColour = 12;  // attack box outlines: light red
constexpr int kStageGroundColour = 6;   // the ground line: brown, apart from the checks
constexpr int kStageCheckLight = 7, kStageCheckDark = 8;  // the checkerboard of empty pixels
constexpr int kStageCheckSize = 4;                        // checks of 4 x 4 stage pixels

// The stage's size and where a walk starts on it: the frame's top-left corner at the start and
// the row of the ground line, which runs under the frame as it starts.
struct Stage {
  int width = 320, height = 200;
  int scale = 1;  // stage pixels across a frame pixel
  int start_x = 0, start_y = 0;
  int ground_y = 0;
};

// A stage of w x h: the walk starts centred across with the frame's foot on the ground line,
// which is the stage's bottom row.
Stage sized_stage(int w, int h, int scale);
// The smallest stage that holds every frame of one pass of behaviour b (the walk starts where
// that pass stays inside) and the ground line, one row below the start's frame.
Stage smallest_stage(const GameData& data, int b, int scale);

// Where a walk has got to: the step shown and how far the steps have moved it since the start,
// in frame pixels, kept to the stage's width and height (so a scale of 2 doubles the distance
// on the same stage).
struct Walk {
  int behaviour = 1;
  int step_count = 0;  // the behaviour's steps, 0..30
  int step = 1;        // the step shown, 1..step_count
  int moved_a = 0, moved_b = 0;
};

// The walk of behaviour b at the stage's start, showing step 1.
Walk start_walk(const Editor& ed, int b, const Stage& stage);
// The step shown ends: its move carries the position on, and the next step (after the last, the
// first) is shown. step_back goes the other way: the step before is shown where it was.
void end_step(const Editor& ed, Walk& walk, const Stage& stage);
void step_back(const Editor& ed, Walk& walk, const Stage& stage);
// The top-left corner of the walk's frame on the stage, 0..width - 1 and 0..height - 1.
int walk_x(const Stage& stage, const Walk& walk);
int walk_y(const Stage& stage, const Walk& walk);
// The frame the walk shows, -1 for a step that names none.
int walk_frame(const Editor& ed, const Walk& walk);

struct StageLook {
  bool boxes = true;          // hit and attack boxes in use are outlined
  bool checkerboard = false;  // empty pixels as checks of two greys, else 0
  int check_light = kStageCheckLight, check_dark = kStageCheckDark;
};

// The stage as the walk stands: the empty pixels, the ground line, the frame's painted pixels,
// then the outlines of its boxes. Every pixel is the stage's own (width x height).
IndexedImage draw_stage(const Editor& ed, const Stage& stage, const Walk& walk,
                        const StageLook& look);
