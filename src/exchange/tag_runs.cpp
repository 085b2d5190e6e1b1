/*
 * Carries a behaviour's step run into an Aseprite tag and a tag back into frame numbers. Finding
 * and playing the run is left to tag_run_of_steps and tag_run_frames; the code here converts the
 * direction and the repeat count between the two forms.
 */
#include "exchange/tag_runs.h"

#include <algorithm>

namespace {

AseDirection ase_direction(TagDirection d) {
  switch (d) {
    case TagDirection::forward: return AseDirection::forward;
    case TagDirection::reverse: return AseDirection::reverse;
    case TagDirection::pingpong: return AseDirection::pingpong;
    case TagDirection::pingpong_reverse: return AseDirection::pingpong_reverse;
  }
  // Reached only by a value outside the four enumerators, which then counts as forward.
  return AseDirection::forward;
}

TagDirection sheet_direction(AseDirection d) {
  switch (d) {
    case AseDirection::forward: return TagDirection::forward;
    case AseDirection::reverse: return TagDirection::reverse;
    case AseDirection::pingpong: return TagDirection::pingpong;
    case AseDirection::pingpong_reverse: return TagDirection::pingpong_reverse;
  }
  return TagDirection::forward;
}

bool there_and_back(AseDirection d) {
  return d == AseDirection::pingpong || d == AseDirection::pingpong_reverse;
}

}  // namespace

std::optional<AseTag> behaviour_tag(const BehaviourRecord& behaviour, int frames,
                                    const std::string& format, const std::string& title, size_t b) {
  const std::optional<TagRun> run = tag_run_of_steps(behaviour.steps, frames);
  if (!run) return std::nullopt;
  return AseTag{run->from, run->to, ase_direction(run->direction),
                run->repeat > 1 ? run->repeat : 0, behaviour_tag_name(format, title, b)};
}

size_t tag_step_count(const AseTag& tag) {
  const size_t span = static_cast<size_t>(tag.to - tag.from) + 1;
  // There and back plays neither end twice: 2 to 5 goes 2 3 4 5 4 3, so 2 * 4 - 2 = 6 steps. A
  // single frame would give 0, hence the floor of 1.
  const size_t once = there_and_back(tag.direction) ? std::max<size_t>(2 * span - 2, 1) : span;
  return once * static_cast<size_t>(std::max(tag.repeat, 1));
}

// A repeat of 0 goes on as one play, which keeps the list finite.
std::vector<int> tag_frames(const AseTag& tag) {
  return tag_run_frames(
      {tag.from, tag.to, sheet_direction(tag.direction), std::max(tag.repeat, 1)});
}
