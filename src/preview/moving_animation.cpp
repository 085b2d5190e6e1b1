/*
 * Sends a walk over the same stage twice. The first run draws nothing and counts the passes that
 * bring the frame back to where it started; the second begins again at step 1 and draws a picture
 * before each move. The checks for a walk without steps and for size come before both, because the
 * pass count is found by dividing by the step count.
 */
#include "preview/moving_animation.h"

#include <algorithm>

#include "preview/preview_stage.h"

namespace {

Stage stage_of(const Editor& ed, const MovingRequest& r) {
  if (r.stage_width > 0 && r.stage_height > 0)
    return sized_stage(r.stage_width, r.stage_height, r.scale);
  return smallest_stage(ed.data, r.behaviour, r.scale);
}

// The passes after which the frame is drawn where it started on the stage (the moves' sums
// times the scale, wrapped), within the limits; at least one, which the caller made sure fits.
int passes_to_draw(const Editor& ed, const Stage& stage, const Walk& start) {
  const long area = static_cast<long>(stage.width) * stage.height;
  const long most_steps = std::min<long>(kMaxAnimationSteps, kMaxAnimationPixels / area);
  const int most_passes = std::max<int>(1, static_cast<int>(most_steps / start.step_count));
  // Drawn places are compared, not distances moved: at scale 2 on a stage 320 wide, a pass that
  // moves 80 across is back after two passes, as 160 x 2 wraps to 0, though moved_a is then 160.
  const int start_x = walk_x(stage, start), start_y = walk_y(stage, start);
  Walk walk = start;
  for (int pass = 1; pass <= most_passes; ++pass) {
    for (int k = 0; k < start.step_count; ++k) end_step(ed, walk, stage);
    if (walk_x(stage, walk) == start_x && walk_y(stage, walk) == start_y) return pass;
  }
  return most_passes;
}

}  // namespace

std::string moving_pictures(const Editor& ed, const MovingRequest& r,
                            std::vector<IndexedImage>& pictures) {
  const Stage stage = stage_of(ed, r);
  if (stage.width > kMaxStageSide || stage.height > kMaxStageSide)
    return "the stage would be " + std::to_string(stage.width) + " x " +
           std::to_string(stage.height) + " pixels, more than " + std::to_string(kMaxStageSide) +
           " across or down (give --stage)";
  Walk walk = start_walk(ed, r.behaviour, stage);
  if (walk.step_count == 0) return "behaviour " + std::to_string(r.behaviour) + " has no steps";
  // The side check above keeps the area to 4096 x 4096 = 16777216 at most; four steps of that size
  // just fit the pixel limit and five do not.
  const long area = static_cast<long>(stage.width) * stage.height;
  if (area * walk.step_count > kMaxAnimationPixels || walk.step_count > kMaxAnimationSteps)
    return "one pass would take " + std::to_string(walk.step_count) + " pictures of " +
           std::to_string(stage.width) + " x " + std::to_string(stage.height) +
           " pixels, more than an animation holds (give a smaller --stage)";
  const int steps = passes_to_draw(ed, stage, walk) * walk.step_count;
  const StageLook look{true, false};
  for (int k = 0; k < steps; ++k) {
    pictures.push_back(draw_stage(ed, stage, walk, look));
    end_step(ed, walk, stage);
  }
  return "";
}
