#include "preview/preview_screen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/confirm_box.h"
#include "preview/preview_stage.h"

namespace {

// PC scan codes (set 1).
constexpr int kEsc = 1, kSpace = 57, kLeft = 75, kRight = 77, kKeyB = 48, kKeyE = 18;
constexpr int kMinus = 12, kEquals = 13, kKeypadMinus = 74, kKeypadPlus = 78;
constexpr int kRightButton = 2;
constexpr int kTextX = 2, kTextY = 2;  // the step counter's corner
constexpr int kMaxScale = 2;

struct PreviewRun {
  Stage stage;
  Walk walk;
  StageLook look;
  int delay = 1;    // passes each step stays up
  int counter = 0;  // passes the step has been up
  bool paused = false;
  bool right_seen_up = false;
  bool right_pressed = false;  // the right button went down after it was seen up
  bool done = false;
};

bool pressed(const Editor& ed, int code) { return key_pressed(ed.gk, code); }

void set_scale(PreviewRun& run, int scale) {
  run.stage = sized_stage(kScreenWidth, kScreenHeight, std::clamp(scale, 1, kMaxScale));
}

void read_input(Editor& ed, PreviewRun& run) {
  if (pressed(ed, kEsc)) run.done = true;
  // A right click leaves as it is released, so that the main screen gets no button held.
  // A press counts once the button was seen up in the preview.
  if ((ed.st.mouse_buttons & kRightButton) == 0) {
    if (run.right_pressed) run.done = true;
    run.right_seen_up = true;
  } else if (run.right_seen_up) {
    run.right_pressed = true;
  }
  if (pressed(ed, kSpace)) {
    run.paused = !run.paused;
    run.counter = 0;
  }
  if (pressed(ed, kKeyB)) run.look.boxes = !run.look.boxes;
  if (pressed(ed, kKeyE)) run.look.checkerboard = !run.look.checkerboard;
  const int notches = take_wheel(ed.gk);
  if (pressed(ed, kEquals) || pressed(ed, kKeypadPlus) || notches > 0) set_scale(run, kMaxScale);
  if (pressed(ed, kMinus) || pressed(ed, kKeypadMinus) || notches < 0) set_scale(run, 1);
  if (!run.paused) return;
  if (pressed(ed, kRight)) end_step(ed, run.walk, run.stage);
  if (pressed(ed, kLeft)) step_back(ed, run.walk, run.stage);
}

// Playing, each step stays up `delay` passes, the first from the first pass on.
void advance(const Editor& ed, PreviewRun& run) {
  if (run.paused) return;
  if (++run.counter < run.delay) return;
  run.counter = 0;
  end_step(ed, run.walk, run.stage);
}

void draw_counter(Editor& ed, const PreviewRun& run) {
  const int frame = walk_frame(ed, run.walk);
  std::string text = "Step " + std::to_string(run.walk.step) + " of " +
                     std::to_string(run.walk.step_count) + "  Frame " +
                     (frame < 0 ? std::string("--") : std::to_string(frame));
  if (run.stage.scale > 1) text += "  " + std::to_string(run.stage.scale) + "x";
  if (run.paused) text += "  Paused";
  set_text_background_on(ed.gk);
  draw_text(ed.gk, kDialogLayer, text, kTextX, kTextY, kColourWhite);
  set_text_background_off(ed.gk);
}

// The stage fills the dialog page, which alone goes to the screen: no pointer is drawn over it.
void show(Editor& ed, const PreviewRun& run) {
  const IndexedImage image = draw_stage(ed, run.stage, run.walk, run.look);
  std::memcpy(ed.gk.layers[kDialogLayer].data(), image.pixels.data(), image.pixels.size());
  draw_counter(ed, run);
  copy_layer(ed.gk, kDialogLayer, kComposeLayer);
  wait_retrace(ed.gk, 1);
  copy_layer(ed.gk, kComposeLayer, kScreenLayer);
  sample_pointer(ed);
}

}  // namespace

void run_preview(Editor& ed) {
  const int b = ed.st.current_behaviour;
  PreviewRun run;
  set_scale(run, 1);
  // Empty pixels show as the canvas view shows them, in its greys once they are matched.
  run.look.checkerboard = ed.view_aids.show_empty;
  if (ed.view_aids.check_light != 0) {
    run.look.check_light = ed.view_aids.check_light;
    run.look.check_dark = ed.view_aids.check_dark;
  }
  run.walk = start_walk(ed, b, run.stage);
  if (run.walk.step_count == 0) {
    message_box(ed, "Nothing to preview:", "this behaviour has no steps");
    return;
  }
  run.delay = std::max(ed.st.frame_delay, 1);  // as Play: a delay of 0 would never move on
  show(ed, run);
  while (!run.done) {
    read_input(ed, run);
    if (run.done) break;
    advance(ed, run);
    show(ed, run);
  }
  clear_layer(ed.gk, kDialogLayer);
}
