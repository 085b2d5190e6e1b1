#include "exchange/tag_runs.h"

#include <algorithm>

#include "exchange/sheet_data.h"

namespace {

bool there_and_back(AseDirection d) {
  return d == AseDirection::pingpong || d == AseDirection::pingpong_reverse;
}

// The frames of one play of the tag's run.
std::vector<int> one_play(const AseTag& tag) {
  std::vector<int> once;
  const bool backwards =
      tag.direction == AseDirection::reverse || tag.direction == AseDirection::pingpong_reverse;
  for (int k = 0; k <= tag.to - tag.from; ++k)
    once.push_back(backwards ? tag.to - k : tag.from + k);
  if (there_and_back(tag.direction))
    for (int k = static_cast<int>(once.size()) - 2; k >= 1; --k) once.push_back(once[k]);
  return once;
}

// The name of behaviour b's tag, as the sheets name their frame tags.
std::string tag_name(const std::string&, size_t b) { return "behaviour " + std::to_string(b + 1); }

}  // namespace

std::optional<AseTag> behaviour_tag(const BehaviourRecord& behaviour, int frames,
                                    const std::string& title, size_t b) {
  const std::vector<StepRecord>& steps = behaviour.steps;
  if (steps.empty()) return std::nullopt;
  const auto [low, high] = std::minmax_element(
      steps.begin(), steps.end(),
      [](const StepRecord& x, const StepRecord& y) { return x.frame < y.frame; });
  if (low->frame < 0 || high->frame >= frames) return std::nullopt;
  for (const AseDirection d : {AseDirection::forward, AseDirection::reverse, AseDirection::pingpong,
                               AseDirection::pingpong_reverse}) {
    const AseTag tag{low->frame, high->frame, d, 0, tag_name(title, b)};
    const std::vector<int> plays = one_play(tag);
    if (std::equal(plays.begin(), plays.end(), steps.begin(), steps.end(),
                   [](int f, const StepRecord& s) { return f == s.frame; }))
      return tag;
  }
  return std::nullopt;
}

size_t tag_step_count(const AseTag& tag) {
  const size_t span = static_cast<size_t>(tag.to - tag.from) + 1;
  const size_t once = there_and_back(tag.direction) ? std::max<size_t>(2 * span - 2, 1) : span;
  return once * static_cast<size_t>(std::max(tag.repeat, 1));
}

std::vector<int> tag_frames(const AseTag& tag) {
  const std::vector<int> once = one_play(tag);
  std::vector<int> frames;
  for (int r = 0; r < std::max(tag.repeat, 1); ++r)
    frames.insert(frames.end(), once.begin(), once.end());
  return frames;
}

std::string box_slice_name(const std::string&, size_t kind) { return kBoxSliceNames[kind]; }

int box_of_slice_name(const std::string& name, const std::string& title) {
  for (size_t kind = 0; kind < kBoxSliceNames.size(); ++kind)
    if (name == box_slice_name(title, kind)) return static_cast<int>(kind);
  return -1;
}
