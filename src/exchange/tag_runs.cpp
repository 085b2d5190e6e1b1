#include "exchange/tag_runs.h"

#include "exchange/sheet_data.h"

namespace {

bool plays(const std::vector<StepRecord>& steps, const std::vector<int>& frames) {
  if (steps.size() != frames.size()) return false;
  for (size_t k = 0; k < steps.size(); ++k)
    if (steps[k].frame != frames[k]) return false;
  return true;
}

}  // namespace

std::optional<TagRun> behaviour_run(const BehaviourRecord& b, int frames) {
  if (b.steps.empty()) return std::nullopt;
  int low = b.steps[0].frame, high = low;
  for (const StepRecord& s : b.steps) {
    low = std::min(low, s.frame);
    high = std::max(high, s.frame);
  }
  if (low < 0 || high >= frames) return std::nullopt;
  for (const AseDirection d : {AseDirection::forward, AseDirection::reverse, AseDirection::pingpong,
                               AseDirection::pingpong_reverse}) {
    const TagRun run{low, high, d};
    if (plays(b.steps, run_frames(run, 1))) return run;
  }
  return std::nullopt;
}

std::vector<int> run_frames(const TagRun& run, int repeat) {
  std::vector<int> once;
  const bool backwards =
      run.direction == AseDirection::reverse || run.direction == AseDirection::pingpong_reverse;
  for (int k = 0; k <= run.to - run.from; ++k)
    once.push_back(backwards ? run.to - k : run.from + k);
  if (run.direction == AseDirection::pingpong || run.direction == AseDirection::pingpong_reverse)
    for (int k = static_cast<int>(once.size()) - 2; k >= 1; --k) once.push_back(once[k]);
  std::vector<int> frames;
  for (int r = 0; r < std::max(repeat, 1); ++r)
    frames.insert(frames.end(), once.begin(), once.end());
  return frames;
}

std::string behaviour_tag_name(const std::string&, size_t b) {
  return "behaviour " + std::to_string(b + 1);
}

std::string box_slice_name(const std::string&, size_t kind) { return kBoxSliceNames[kind]; }
