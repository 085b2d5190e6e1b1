// The play button: the current behaviour's steps (mode 1) or all 42 frames (mode 2), one cycle
// per display retrace, until the first press after the buttons have been seen up.
#include "shell/play.h"

#include <algorithm>

#include "core/view.h"

namespace {

struct PlayState {
  int mode = 2;
  int behaviour = 0;
  int step_count = 0;
  int delay = 1;
  int counter = 0;
  int step = 0;
  int frame = 0;  // the frame shown, or -1 for a step that names no frame
  bool release_seen = false;
  bool stop_requested = false;
};

bool is_frame(int n) { return n >= 0 && n < kFrameCount; }

// Mode 1 needs a behaviour row with a first step; otherwise everything is played.
PlayState start_play(const Editor& ed, int mode) {
  PlayState p;
  p.behaviour = ed.st.current_behaviour;
  const bool row_ok = p.behaviour >= 0 && p.behaviour < kBehaviourRows;
  p.mode = mode == 1 && row_ok && ed.data.step_frame[1][p.behaviour] != -1 ? 1 : 2;
  if (row_ok)
    p.step_count = std::clamp(ed.data.behaviour_step_count[p.behaviour], 0, kStepRows - 1);
  // A delay below one pass would never come round again and freeze the animation.
  p.delay = std::max(ed.st.frame_delay, 1);
  p.counter = p.delay - 1;  // the first frame shows on the first cycle
  // While a selection floats, play starts from the frame under it.
  p.frame = ed.st.selection_active == 1 ? ed.st.underlying_frame : ed.st.current_frame;
  return p;
}

void advance(const Editor& ed, PlayState& p) {
  if (++p.counter == p.delay) {
    p.counter = 0;
    if (p.mode == 1) {
      ++p.step;
    } else {
      ++p.frame;
    }
  }
  if (p.mode == 1) {
    if (p.step > p.step_count) p.step = 1;
    p.frame = ed.data.step_frame[p.step][p.behaviour];
  } else if (p.frame >= kFrameCount || p.frame < 0) {
    p.frame = 0;
  }
}

// Shows one frame alone (a floating selection is not laid over it while playing); a step that
// names no frame shows an empty view.
void show_play_frame(Editor& ed, const PlayState& p) {
  if (is_frame(p.frame)) {
    ed.st.current_frame = p.frame;
    grab_view_rect(ed, p.frame);
    set_stamp_solid(ed.gk);
    stamp_block_scaled(ed.gk, kUiLayer, 1, 1, ed.big_buffer, 100, 100);
    set_stamp_transparent(ed.gk);
  } else {
    fill_rect(ed.gk, kUiLayer, 1, 1, 100, 100, kColourEmpty);
  }
  show_frame_number(ed, p.frame);
}

void present_play_cycle(Editor& ed) {
  copy_layer(ed.gk, kUiLayer, kComposeLayer);
  stamp_block(ed.gk, kComposeLayer, ed.st.pointer_x, ed.st.pointer_y, ed.bitmaps.pointer_images[0]);
  wait_retrace(ed.gk, 1);
  copy_layer(ed.gk, kComposeLayer, kScreenLayer);
  sample_pointer(ed);
}

}  // namespace

void play_frames(Editor& ed, int mode) {
  const int saved_frame = ed.st.current_frame;
  PlayState p = start_play(ed, mode);
  while (!p.stop_requested) {
    if (ed.st.mouse_buttons == 0) p.release_seen = true;
    advance(ed, p);
    show_play_frame(ed, p);
    present_play_cycle(ed);
    if (p.release_seen && ed.st.mouse_buttons != 0) p.stop_requested = true;
  }
  ed.st.current_frame = saved_frame;
  redraw_canvas_view(ed);
  show_frame_number(ed, ed.st.selection_active == 1 ? ed.st.underlying_frame : ed.st.current_frame);
}
