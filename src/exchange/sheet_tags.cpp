/*
 * Turns a run of frames into the list of frames it plays and recognises such a run in a list of
 * steps, both through the same one_play, so that the two directions agree. Recognition works by
 * trial: it cuts the steps to a repeating period, builds the play of each direction over that
 * period's range and compares. The rest makes names by filling in a format's placeholders and
 * finds a box again from the end of a slice's name. That works only while the format ends with the
 * behaviour placeholder, which tag_format_refusal checks.
 */
#include "exchange/sheet_tags.h"

#include <algorithm>
#include <array>

const std::array<const char*, 4> kBoxSliceNames = {"attack 1", "attack 2", "hit 1", "hit 2"};

namespace {

// Indexed by the value of TagDirection, so the order here must stay that of the enum; the casts in
// both directions rely on it.
constexpr std::array<const char*, 4> kDirectionNames = {"forward", "reverse", "pingpong",
                                                        "pingpong_reverse"};
constexpr const char* kTitlePlaceholder = "{title}";

// One play of the run, without its repeats.
std::vector<int> one_play(const TagRun& run) {
  std::vector<int> frames;
  const bool backward =
      run.direction == TagDirection::reverse || run.direction == TagDirection::pingpong_reverse;
  // Frames 2..4 give 2, 3, 4 or, backward, 4, 3, 2.
  for (int k = 0; k <= run.to - run.from; ++k)
    frames.push_back(backward ? run.to - k : run.from + k);
  const bool there_and_back =
      run.direction == TagDirection::pingpong || run.direction == TagDirection::pingpong_reverse;
  // Back again without the ends, which the next loop and this one's turn show.
  if (there_and_back)
    for (int k = static_cast<int>(frames.size()) - 2; k >= 1; --k) frames.push_back(frames[k]);
  return frames;
}

// The run that one play of `frames` is, in the order forward, reverse, pingpong,
// pingpong_reverse, so that the plainest reading wins where two fit (a run of two frames is
// forward, not a ping-pong).
std::optional<TagRun> run_of_play(const std::vector<int>& frames) {
  // Every direction shows its whole range, so the ends can only be the lowest and highest frame.
  // The list must not be empty.
  int low = frames[0], high = frames[0];
  for (int f : frames) {
    low = std::min(low, f);
    high = std::max(high, f);
  }
  for (size_t d = 0; d < kDirectionNames.size(); ++d) {
    const TagRun run{low, high, static_cast<TagDirection>(d), 1};
    if (one_play(run) == frames) return run;
  }
  return std::nullopt;
}

std::string replaced(const std::string& format, const std::string& title, const std::string& what) {
  std::string name;
  // A single pass over the format: inserted text is not scanned again, so a title that itself
  // holds a placeholder is copied as it stands.
  for (size_t at = 0; at < format.size();) {
    if (format.compare(at, std::string(kBehaviourPlaceholder).size(), kBehaviourPlaceholder) == 0) {
      name += what;
      at += std::string(kBehaviourPlaceholder).size();
    } else if (format.compare(at, std::string(kTitlePlaceholder).size(), kTitlePlaceholder) == 0) {
      name += title;
      at += std::string(kTitlePlaceholder).size();
    } else {
      name += format[at++];
    }
  }
  return name;
}

bool ends_with(const std::string& text, const std::string& end) {
  // The size test comes first because the unsigned subtraction would wrap for a shorter text.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

const char* direction_name(TagDirection direction) {
  return kDirectionNames[static_cast<size_t>(direction)];
}

bool direction_of_name(const std::string& name, TagDirection& direction) {
  for (size_t d = 0; d < kDirectionNames.size(); ++d)
    if (name == kDirectionNames[d]) {
      direction = static_cast<TagDirection>(d);
      return true;
    }
  // The direction is left untouched here, so a caller's default survives an unknown name.
  return false;
}

std::vector<int> tag_run_frames(const TagRun& run) {
  const std::vector<int> play = one_play(run);
  std::vector<int> frames;
  for (int r = 0; r < std::max(run.repeat, 1); ++r)
    frames.insert(frames.end(), play.begin(), play.end());
  return frames;
}

std::optional<TagRun> tag_run_of_steps(const std::vector<StepRecord>& steps, int frames) {
  if (steps.empty()) return std::nullopt;
  std::vector<int> shown;
  for (const StepRecord& s : steps) {
    if (s.frame < 0 || s.frame >= frames) return std::nullopt;
    shown.push_back(s.frame);
  }
  // The shortest play that, repeated, gives every step.
  const size_t n = shown.size();
  // Steps 3, 4, 5, 4, 3, 4, 5, 4 fail at periods 1 and 2; period 4 repeats and is a ping-pong over
  // 3..5, giving a repeat of 2.
  for (size_t period = 1; period <= n; ++period) {
    if (n % period != 0) continue;
    bool repeats = true;
    for (size_t k = period; k < n && repeats; ++k) repeats = shown[k] == shown[k - period];
    if (!repeats) continue;
    std::optional<TagRun> run =
        run_of_play(std::vector<int>(shown.begin(), shown.begin() + period));
    if (!run) continue;
    run->repeat = static_cast<int>(n / period);
    return run;
  }
  return std::nullopt;
}

std::string tag_format_refusal(const std::string& format) {
  if (!ends_with(format, kBehaviourPlaceholder))
    return "--tag-format must end with {behaviour}, so that each name says which behaviour or "
           "box it is";
  for (size_t at = format.find('{'); at != std::string::npos; at = format.find('{', at + 1))
    if (format.compare(at, std::string(kBehaviourPlaceholder).size(), kBehaviourPlaceholder) != 0 &&
        format.compare(at, std::string(kTitlePlaceholder).size(), kTitlePlaceholder) != 0) {
      // The message quotes the unknown placeholder up to its closing brace, such as {name}.
      const size_t close = format.find('}', at);
      return "--tag-format knows {title} and {behaviour}, not " +
             format.substr(at, close == std::string::npos ? std::string::npos : close - at + 1);
    }
  return "";
}

std::string behaviour_tag_name(const std::string& format, const std::string& title, size_t b) {
  return replaced(format, title, "behaviour " + std::to_string(b + 1));
}

std::string box_slice_name(const std::string& format, const std::string& title, size_t kind) {
  return replaced(format, title, kBoxSliceNames[kind]);
}

int box_of_slice_name(const std::string& name) {
  for (size_t kind = 0; kind < kBoxSliceNames.size(); ++kind) {
    const std::string box = kBoxSliceNames[kind];
    // The blank keeps "xhit 1" from counting as a box, while "bat hit 1" gives 2. No box name ends
    // in another, so the order of the tests does not matter.
    if (name == box || ends_with(name, " " + box)) return static_cast<int>(kind);
  }
  return -1;
}
