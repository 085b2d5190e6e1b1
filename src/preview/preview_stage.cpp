/*
 * Turns a behaviour's step tables into positions on a wrapping stage and paints one step at a
 * time. A caller makes a stage, starts a walk on it, then draws and moves the walk with end_step
 * or step_back. The walk holds its step and the distance moved, while walk_x and walk_y add the
 * stage's start and scale on each call, so a stage of the same size but another scale can be
 * swapped in during a walk.
 */
#include "preview/preview_stage.h"

#include <algorithm>

#include "core/cells.h"

namespace {

// The % operator keeps the sign of v, so size is added before the second one: -3 on 320 gives 317.
// The size must be above 0.
int wrapped(int v, int size) { return ((v % size) + size) % size; }

int step_count_of(const GameData& data, int b) {
  // Behaviours and steps count from 1, so a step count of at most kStepRows - 1 keeps the walk's
  // steps inside the tables.
  if (b < 1 || b >= kBehaviourRows) return 0;
  return std::clamp(data.behaviour_step_count[static_cast<size_t>(b)], 0, kStepRows - 1);
}

int move_a(const GameData& data, int k, int b) {
  return data.step_move_a[static_cast<size_t>(k)][static_cast<size_t>(b)];
}
int move_b(const GameData& data, int k, int b) {
  return data.step_move_b[static_cast<size_t>(k)][static_cast<size_t>(b)];
}

void put(IndexedImage& image, int x, int y, int colour) {
  image.pixels[static_cast<size_t>(wrapped(y, image.height) * image.width +
                                   wrapped(x, image.width))] = static_cast<uint8_t>(colour);
}

void draw_empty(IndexedImage& image, const StageLook& look) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const bool light = ((x / kStageCheckSize) + (y / kStageCheckSize)) % 2 == 0;
      const int c = !look.checkerboard ? kColourEmpty : light ? look.check_light : look.check_dark;
      image.pixels[static_cast<size_t>(y * image.width + x)] = static_cast<uint8_t>(c);
    }
}

void draw_frame(const Editor& ed, int frame, const Stage& stage, const Walk& walk,
                IndexedImage& image) {
  const int s = stage.scale, x = walk_x(stage, walk), y = walk_y(stage, walk);
  for (int fy = 0; fy < kStageFrameSize; ++fy)
    for (int fx = 0; fx < kStageFrameSize; ++fx) {
      const int c = cell_pixel(ed, frame, fx, fy);
      // Colour 0 is an empty pixel; it is skipped so that the background and the ground line show
      // through.
      if (c == 0) continue;
      for (int j = 0; j < s; ++j)
        for (int i = 0; i < s; ++i) put(image, x + fx * s + i, y + fy * s + j, c);
    }
}

// The box's frame pixels, corners in either order, outlined on their outer stage pixels.
void draw_box(const BoxRecord& box, const Stage& stage, const Walk& walk, int colour,
              IndexedImage& image) {
  const int s = stage.scale, x = walk_x(stage, walk), y = walk_y(stage, walk);
  const int left = x + std::min(box.x0, box.x1) * s;
  const int top = y + std::min(box.y0, box.y1) * s;
  // The + 1 takes in the whole of the last frame pixel: with x = 50, scale 2 and corners 30 and
  // 10, the outline runs from 70 to 111, which is 21 frame pixels.
  const int right = x + (std::max(box.x0, box.x1) + 1) * s - 1;
  const int bottom = y + (std::max(box.y0, box.y1) + 1) * s - 1;
  for (int x = left; x <= right; ++x) {
    put(image, x, top, colour);
    put(image, x, bottom, colour);
  }
  for (int y = top; y <= bottom; ++y) {
    put(image, left, y, colour);
    put(image, right, y, colour);
  }
}

}  // namespace

Stage sized_stage(int w, int h, int scale) {
  Stage stage{w, h, scale, 0, 0, h - 1};
  stage.start_x = (w - kStageFrameSize * scale) / 2;
  // On 320 x 200 at scale 1 the frame starts at (110, 99), covers rows 99 to 198 and leaves row
  // 199 to the ground line.
  stage.start_y = stage.ground_y - kStageFrameSize * scale;
  return stage;
}

Stage smallest_stage(const GameData& data, int b, int scale) {
  // The extremes start at 0 to count the first step's own place. With moves across of 10 and -30
  // before the last step, x goes 0, 10, -20, so at scale 1 the width is 130 and start_x is 20.
  int x = 0, y = 0, min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  const int steps = step_count_of(data, b);
  for (int k = 1; k < steps; ++k) {  // the last step's move leads into the next pass
    x += move_a(data, k, b) * scale;
    y += move_b(data, k, b) * scale;
    min_x = std::min(min_x, x);
    max_x = std::max(max_x, x);
    min_y = std::min(min_y, y);
    max_y = std::max(max_y, y);
  }
  const int side = kStageFrameSize * scale;
  Stage stage;
  stage.scale = scale;
  stage.width = max_x - min_x + side;
  stage.start_x = -min_x;
  stage.start_y = -min_y;
  stage.ground_y = stage.start_y + side;
  // As tall as the lowest frame of the pass reaches, and at least down to the ground line.
  stage.height = std::max(max_y - min_y + side, stage.ground_y + 1);
  return stage;
}

Walk start_walk(const Editor& ed, int b, const Stage&) {
  Walk walk;
  walk.behaviour = b;
  walk.step_count = step_count_of(ed.data, b);
  return walk;
}

void end_step(const Editor& ed, Walk& walk, const Stage& stage) {
  if (walk.step_count == 0) return;
  // The move belongs to the step being left, so it is added before the step changes. Wrapping the
  // unscaled distance does not shift the picture, as a whole width times the scale is still a
  // multiple of the width.
  walk.moved_a = wrapped(walk.moved_a + move_a(ed.data, walk.step, walk.behaviour), stage.width);
  walk.moved_b = wrapped(walk.moved_b + move_b(ed.data, walk.step, walk.behaviour), stage.height);
  walk.step = walk.step >= walk.step_count ? 1 : walk.step + 1;
}

void step_back(const Editor& ed, Walk& walk, const Stage& stage) {
  if (walk.step_count == 0) return;
  // The step changes first here, since the move to take back is the one that led out of the step
  // before.
  walk.step = walk.step <= 1 ? walk.step_count : walk.step - 1;
  walk.moved_a = wrapped(walk.moved_a - move_a(ed.data, walk.step, walk.behaviour), stage.width);
  walk.moved_b = wrapped(walk.moved_b - move_b(ed.data, walk.step, walk.behaviour), stage.height);
}

// The product stays small: moved_a < width, and the scale is at most 8.
int walk_x(const Stage& stage, const Walk& walk) {
  return wrapped(stage.start_x + walk.moved_a * stage.scale, stage.width);
}
int walk_y(const Stage& stage, const Walk& walk) {
  return wrapped(stage.start_y + walk.moved_b * stage.scale, stage.height);
}

int walk_frame(const Editor& ed, const Walk& walk) {
  if (walk.step_count == 0) return -1;
  const int f =
      ed.data.step_frame[static_cast<size_t>(walk.step)][static_cast<size_t>(walk.behaviour)];
  return f >= 0 && f < kFrameCount ? f : -1;
}

IndexedImage draw_stage(const Editor& ed, const Stage& stage, const Walk& walk,
                        const StageLook& look) {
  IndexedImage image;
  image.width = stage.width;
  image.height = stage.height;
  image.pixels.assign(static_cast<size_t>(stage.width) * static_cast<size_t>(stage.height), 0);
  draw_empty(image, look);
  // put would wrap an outside row back onto the stage, so a ground line that lies off it is left
  // out.
  if (stage.ground_y >= 0 && stage.ground_y < stage.height)
    for (int x = 0; x < stage.width; ++x) put(image, x, stage.ground_y, kStageGroundColour);
  const int frame = walk_frame(ed, walk);
  if (frame < 0) return image;
  draw_frame(ed, frame, stage, walk, image);
  if (!look.boxes) return image;
  for (int kind : {kHitBox1, kHitBox2, kAttackBox1, kAttackBox2}) {
    const BoxRecord& box = ed.data.boxes[static_cast<size_t>(kind)][static_cast<size_t>(frame)];
    if (box.value == 0) continue;
    const bool hit = kind == kHitBox1 || kind == kHitBox2;
    draw_box(box, stage, walk, hit ? kStageHitColour : kStageAttackColour, image);
  }
  return image;
}
