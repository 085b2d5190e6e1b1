/*
 * Rearranges the animation frames together with their boxes and the behaviour steps that name
 * them. Inserting, duplicating, deleting and moving each check their arguments, describe the new
 * order as a list of source frames and hand it to rearrange_frames, which moves pixels and boxes
 * and then renumbers the steps. The box-copying commands bypass this and overwrite box records
 * directly. A result carries an empty refusal on success and the frame to show next; refusals are
 * returned before anything is changed.
 */
#include "timeline/frame_commands.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/cells.h"

namespace {

constexpr int kLastFrame = kFrameCount - 1;
constexpr int kNoFrame = -1;  // a new, empty frame in a rearrangement; a step "not set"

// A rearrangement of the frames: new frame g takes old frame source[g], or is empty for -1.
using FrameSources = std::array<int, kFrameCount>;

FrameSources unchanged_sources() {
  FrameSources s{};
  for (int g = 0; g < kFrameCount; ++g) s[static_cast<size_t>(g)] = g;
  return s;
}

// A frame's cell is a block inside a wider layer, so its rows are kScreenWidth bytes apart and
// have to be copied one at a time.
uint8_t* cell_row(Editor& ed, int frame, int y) {
  const CellPlace p = cell_place(frame);
  return &ed.gk.layers[p.layer][(p.y + y) * kScreenWidth + p.x];
}

// Where old frame o went: the first new frame that takes it, or -1 when none does.
int new_place(const FrameSources& sources, int o) {
  // Taking the first match matters when a frame has two copies: steps stay with the lower one.
  for (int g = 0; g < kFrameCount; ++g)
    if (sources[static_cast<size_t>(g)] == o) return g;
  return kNoFrame;
}

// Every step row's frame follows its frame; rows beyond the counts too, so that a count that
// grows later shows steps that still agree with the frames.
void renumber_steps(GameData& data, const FrameSources& sources) {
  // Worked out once from the old numbers, so each step is mapped a single time. A step whose frame
  // was dropped becomes -1; values outside the frame range, such as an existing -1, are left
  // alone.
  std::array<int, kFrameCount> place{};
  for (int o = 0; o < kFrameCount; ++o) place[static_cast<size_t>(o)] = new_place(sources, o);
  for (auto& row : data.step_frame)
    for (int& frame : row)
      if (frame >= 0 && frame < kFrameCount) frame = place[static_cast<size_t>(frame)];
}

void rearrange_frames(Editor& ed, const FrameSources& sources) {
  // Pixels and boxes are saved before any write, because a source may already have been
  // overwritten: opening a gap at 3 clears frame 3 before new frame 4 takes its old contents.
  std::vector<uint8_t> old(static_cast<size_t>(kFrameCount) * kCellBytes);
  for (int f = 0; f < kFrameCount; ++f)
    for (int y = 0; y < kCellSize; ++y)
      std::memcpy(&old[static_cast<size_t>(f * kCellBytes + y * kCellSize)], cell_row(ed, f, y),
                  kCellSize);
  const FrameBoxes old_boxes = ed.data.boxes;
  for (int g = 0; g < kFrameCount; ++g) {
    const int from = sources[static_cast<size_t>(g)];
    for (int y = 0; y < kCellSize; ++y) {
      uint8_t* row = cell_row(ed, g, y);
      if (from == kNoFrame)
        std::memset(row, 0, kCellSize);
      else
        std::memcpy(row, &old[static_cast<size_t>(from * kCellBytes + y * kCellSize)], kCellSize);
    }
    for (size_t k = 0; k < ed.data.boxes.size(); ++k)
      ed.data.boxes[k][static_cast<size_t>(g)] =
          from == kNoFrame ? BoxRecord{} : old_boxes[k][static_cast<size_t>(from)];
  }
  renumber_steps(ed.data, sources);
}

// Opening a gap pushes the last frame off the end, so the commands that do so ask this first.
bool last_frame_in_use(const Editor& ed) {
  return frame_is_painted(ed, kLastFrame) || frame_named_by_step(ed, kLastFrame);
}

FrameCommandResult refused(const char* why, int f) { return {why, f}; }

constexpr const char* kLastFrameInUse = "Frame 41 is in use: no frame fits in";

// Sources that open an empty frame at `at`, the frames from it moving up one.
FrameSources opened_at(int at) {
  // Opening at 3 gives 0, 1, 2, -1, 3, 4 and so on; old frame 41 has no place in the result.
  FrameSources s = unchanged_sources();
  for (int g = at; g < kFrameCount; ++g) s[static_cast<size_t>(g)] = g == at ? kNoFrame : g - 1;
  return s;
}

bool is_frame(int f) { return f >= 0 && f < kFrameCount; }

void copy_boxes(Editor& ed, int from, int to) {
  for (auto& kind : ed.data.boxes) kind[static_cast<size_t>(to)] = kind[static_cast<size_t>(from)];
}

}  // namespace

// One non-zero byte in the cell is enough; colour 0 counts as empty.
bool frame_is_painted(const Editor& ed, int f) {
  const CellPlace p = bounded_cell_place(f);
  for (int y = 0; y < kCellSize; ++y) {
    const uint8_t* row = &ed.gk.layers[p.layer][(p.y + y) * kScreenWidth + p.x];
    if (std::any_of(row, row + kCellSize, [](uint8_t c) { return c != 0; })) return true;
  }
  return false;
}

bool frame_named_by_step(const Editor& ed, int f) {
  // Behaviours and steps count from 1, so the counts are clamped to the highest valid index, not
  // to the number of rows. Steps beyond the counts are not looked at.
  const int behaviours = std::clamp(ed.st.behaviour_count, 0, kBehaviourRows - 1);
  for (int b = 1; b <= behaviours; ++b) {
    const int steps =
        std::clamp(ed.data.behaviour_step_count[static_cast<size_t>(b)], 0, kStepRows - 1);
    for (int k = 1; k <= steps; ++k)
      if (ed.data.step_frame[static_cast<size_t>(k)][static_cast<size_t>(b)] == f) return true;
  }
  return false;
}

FrameCommandResult insert_frame(Editor& ed, int f) {
  if (!is_frame(f)) return refused("No frame to insert at", 0);
  if (last_frame_in_use(ed)) return refused(kLastFrameInUse, f);
  rearrange_frames(ed, opened_at(f));
  return {"", f};
}

FrameCommandResult duplicate_frame(Editor& ed, int f) {
  if (!is_frame(f)) return refused("No frame to duplicate", 0);
  // The last frame is refused even when unused, since its copy would need index f + 1, past the
  // end of the array.
  if (f == kLastFrame || last_frame_in_use(ed)) return refused(kLastFrameInUse, f);
  FrameSources s = opened_at(f + 1);
  s[static_cast<size_t>(f + 1)] = f;  // new_place finds f first, so the steps keep naming it
  rearrange_frames(ed, s);
  return {"", f + 1};
}

FrameCommandResult delete_frame(Editor& ed, int f) {
  if (!is_frame(f)) return refused("No frame to delete", 0);
  // Deleting 3 gives 0, 1, 2, 4, 5 and so on, with an empty frame at the end. Steps that named 3
  // become -1 and those that named 4 now name 3.
  FrameSources s = unchanged_sources();
  for (int g = f; g < kFrameCount; ++g)
    s[static_cast<size_t>(g)] = g == kLastFrame ? kNoFrame : g + 1;
  rearrange_frames(ed, s);
  return {"", f};
}

FrameCommandResult move_frame(Editor& ed, int f, int by) {
  const int to = f + by;
  if (!is_frame(f) || !is_frame(to) || (by != -1 && by != 1))
    return refused(by < 0 ? "Frame 0 is the first frame" : "Frame 41 is the last frame", f);
  FrameSources s = unchanged_sources();
  // Swapping the two sources exchanges the neighbours, and steps naming either one follow it. The
  // result names the new place, so the view stays with the moved frame.
  std::swap(s[static_cast<size_t>(f)], s[static_cast<size_t>(to)]);
  rearrange_frames(ed, s);
  return {"", to};
}

FrameCommandResult move_frame_to(Editor& ed, int from, int to) {
  if (!is_frame(from) || !is_frame(to)) return refused("No frame to move", 0);
  FrameSources s = unchanged_sources();
  // The frames between make room, one place towards `from`, as steps of move_frame would.
  const int by = to > from ? 1 : -1;
  // Moving 2 to 5 sets places 2, 3 and 4 to take 3, 4 and 5, then place 5 takes 2. With equal ends
  // the loop does not run.
  for (int g = from; g != to; g += by) s[static_cast<size_t>(g)] = g + by;
  s[static_cast<size_t>(to)] = from;
  if (from != to) rearrange_frames(ed, s);
  return {"", to};
}

// Gives the number a frame has after move_frame_to, without touching any data, so the two must
// agree: for 2 to 5, frame 2 becomes 5, 3 becomes 2, 5 becomes 4, and 6 stays.
int place_after_move(int frame, int from, int to) {
  if (frame == from) return to;
  if (from < to && frame > from && frame <= to) return frame - 1;
  if (to < from && frame >= to && frame < from) return frame + 1;
  return frame;
}

FrameCommandResult copy_boxes_to_next(Editor& ed, int f) {
  if (!is_frame(f) || f == kLastFrame) return refused("Frame 41 has no next frame", f);
  copy_boxes(ed, f, f + 1);
  return {"", f};
}

FrameCommandResult copy_boxes_to_painted(Editor& ed, int f) {
  if (!is_frame(f)) return refused("No frame to copy from", 0);
  // Unpainted frames keep their own boxes, and f itself need not be painted.
  for (int g = 0; g < kFrameCount; ++g)
    if (g != f && frame_is_painted(ed, g)) copy_boxes(ed, f, g);
  return {"", f};
}
