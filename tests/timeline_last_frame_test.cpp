// The frame commands at the end of the frames: frame 41, the last, and frames left empty. A
// command there must stay inside the 42 frames and touch only the frames it names.
#include <gtest/gtest.h>

#include "core/cells.h"
#include "support.h"
#include "timeline/frame_commands.h"

namespace {

constexpr int kLast = kFrameCount - 1;
constexpr BoxRecord kBox{3, 4, 50, 60, 7};
constexpr BoxRecord kOtherBox{9, 8, 20, 30, 2};

bool same(const BoxRecord& a, const BoxRecord& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.value == b.value;
}

// One behaviour whose steps name frames 1, 40 and 41.
void name_frames_by_steps(Editor& ed) {
  ed.st.behaviour_count = 1;
  ed.data.behaviour_step_count[1] = 3;
  ed.data.step_frame[1][1] = 1;
  ed.data.step_frame[2][1] = 40;
  ed.data.step_frame[3][1] = kLast;
}

TEST(LastFrame, DeletingAFrameRenumbersStepsUpToFrame41) {
  ScratchDir dir;
  auto ed = started_editor();
  name_frames_by_steps(*ed);
  ASSERT_EQ(delete_frame(*ed, 1).refusal, "");
  EXPECT_EQ(ed->data.step_frame[1][1], -1);  // the deleted frame
  EXPECT_EQ(ed->data.step_frame[2][1], 39);
  EXPECT_EQ(ed->data.step_frame[3][1], 40);
}

// The last frame moves down and frame 41 is left empty, with no boxes.
TEST(LastFrame, DeletingAFrameLeavesFrame41Empty) {
  ScratchDir dir;
  auto ed = started_editor();
  set_frame_px(*ed, kLast, 7, 8, 33);
  ed->data.boxes[kAttackBox1][kLast] = kBox;
  ASSERT_EQ(delete_frame(*ed, 1).refusal, "");
  EXPECT_EQ(cell_pixel(*ed, 40, 7, 8), 33);
  EXPECT_TRUE(same(ed->data.boxes[kAttackBox1][40], kBox));
  EXPECT_FALSE(frame_is_painted(*ed, kLast));
  EXPECT_TRUE(same(ed->data.boxes[kAttackBox1][kLast], BoxRecord{}));
}

// Frame 0 goes no further back and frame 41 no further on; both are refused unchanged.
TEST(LastFrame, MovesStopAtBothEnds) {
  const struct { int frame, by; } cases[] = {{0, -1}, {kLast, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    ScratchDir dir;
    auto ed = started_editor();
    set_frame_px(*ed, c.frame, 2, 3, 44);
    const FrameCommandResult r = move_frame(*ed, c.frame, c.by);
    EXPECT_NE(r.refusal, "");
    EXPECT_EQ(r.frame, c.frame);
    EXPECT_EQ(cell_pixel(*ed, c.frame, 2, 3), 44);
  }
  ScratchDir dir;  // one step inside each end is allowed
  auto ed = started_editor();
  set_frame_px(*ed, 40, 2, 3, 44);
  EXPECT_EQ(move_frame(*ed, 40, 1).refusal, "");
  EXPECT_EQ(cell_pixel(*ed, kLast, 2, 3), 44);
}

TEST(LastFrame, Frame41CannotBeDuplicatedEvenWhenEmpty) {
  ScratchDir dir;
  auto ed = started_editor();
  set_frame_px(*ed, 0, 5, 5, 40);
  const FrameCommandResult r = duplicate_frame(*ed, kLast);
  EXPECT_NE(r.refusal, "");
  EXPECT_EQ(r.frame, kLast);
  EXPECT_EQ(cell_pixel(*ed, 0, 5, 5), 40);
  for (int f = 1; f < kFrameCount; ++f) EXPECT_FALSE(frame_is_painted(*ed, f)) << f;
}

// Frame 41 has no next frame: its boxes go nowhere, and the first frame of every kind of box
// keeps its own.
TEST(LastFrame, BoxesOfFrame41HaveNoNextFrame) {
  ScratchDir dir;
  auto ed = started_editor();
  for (auto& kind : ed->data.boxes) {
    kind[kLast] = kBox;
    kind[0] = kOtherBox;
  }
  EXPECT_NE(copy_boxes_to_next(*ed, kLast).refusal, "");
  for (const auto& kind : ed->data.boxes) {
    EXPECT_TRUE(same(kind[0], kOtherBox));
    EXPECT_TRUE(same(kind[kLast], kBox));
  }
}

// Copying to every painted frame skips the empty ones between and after them.
TEST(LastFrame, BoxesGoToPaintedFramesOnly) {
  ScratchDir dir;
  auto ed = started_editor();
  for (int f : {0, 2, kLast}) set_frame_px(*ed, f, 1, 1, 9);
  ed->data.boxes[kHitBox2][0] = kBox;
  ASSERT_EQ(copy_boxes_to_painted(*ed, 0).refusal, "");
  for (int f = 0; f < kFrameCount; ++f) {
    const bool painted = f == 0 || f == 2 || f == kLast;
    EXPECT_EQ(same(ed->data.boxes[kHitBox2][f], kBox), painted) << "frame " << f;
  }
}

}  // namespace
