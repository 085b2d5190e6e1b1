// The preview's stages one after another, as an animation: what `dabwick export --gif --moves`
// writes, so that the enemy can be shown as it walks.
#pragma once

#include <string>
#include <vector>

#include "core/editor.h"
#include "platform/indexed_image.h"

constexpr int kMaxStageSide = 4096;              // stage pixels across or down
constexpr int kMaxAnimationSteps = 1000;         // pictures in one animation
constexpr long kMaxAnimationPixels = 64L << 20;  // all its pictures together

struct MovingRequest {
  int behaviour = 1;
  int scale = 1;
  int stage_width = 0, stage_height = 0;  // 0: the smallest stage that holds one pass
};

// One picture a step of behaviour b, drawn as the preview draws its stage (boxes shown, empty
// pixels 0), from the first step on. Whole passes are drawn until the frame is drawn where it
// started on the stage (so the animation loops without a jump), but only as many as the limits
// above let through; a walk of which one pass does not fit them is refused, so a picture set
// always holds at least one whole pass. "" or why none could be drawn.
std::string moving_pictures(const Editor& ed, const MovingRequest& request,
                            std::vector<IndexedImage>& pictures);
