// The Preferences dialog: the animation speed of the play button, shown as frames per second
// and set with a spin control; OK stores it in the settings file.
#include "gamedata/preferences.h"

#include <algorithm>

#include "core/dialog_controls.h"
#include "core/view.h"
#include "files/settings_file.h"
#include "gamedata/dialog_pass.h"

namespace {

// The delay counts passes per animation step and is shown as 67 divided by it, to one decimal:
// the limits keep the speed between 67 frames per second and one.
constexpr int kFastestDelay = 1, kSlowestDelay = 67;

enum Zone { kNoZone = 0, kCancelZone = 1, kOkZone = 2, kUpZone = 3, kDownZone = 4 };

struct ZoneArea {
  int zone, x1, y1, x2, y2;
};
constexpr ZoneArea kZoneAreas[] = {
    {kCancelZone, 240, 175, 290, 185},
    {kOkZone, 180, 175, 230, 185},
    {kUpZone, 280, 50, 288, 58},
    {kDownZone, 280, 58, 288, 66},
};

struct PreferencesDialog {
  int pending_delay = 5;
  ZoneLatch latch;
  bool done = false;
};

int zone_under(int x, int y) {
  int zone = kNoZone;
  for (const ZoneArea& a : kZoneAreas)
    if (strictly_inside(x, y, a.x1, a.y1, a.x2, a.y2)) zone = a.zone;
  return zone;
}

bool released(PreferencesDialog& d, int zone, const PassInput& in) {
  const ZoneArea& a = kZoneAreas[zone - 1];
  return released_over(d.latch, zone, strictly_inside(in.x, in.y, a.x1, a.y1, a.x2, a.y2), in.left);
}

void show_speed(Editor& ed, int delay) {
  fill_rect(ed.gk, kDialogLayer, 180, 60, 279, 69, kColourDialog);
  draw_text(ed.gk, kDialogLayer, speed_text(delay), 180, 60, kColourWhite);
}

void draw_dialog(Editor& ed, int delay) {
  clear_layer(ed.gk, kDialogLayer);
  fill_rect(ed.gk, kUiLayer, 171, 21, 299, 189, kColourDialog);
  draw_rect(ed.gk, kDialogLayer, 170, 20, 300, 190, kColourWhite);
  fill_rect(ed.gk, kDialogLayer, 171, 21, 299, 189, kColourDialog);
  draw_text(ed.gk, kDialogLayer, "Preferences:", 187, 22, kColourWhite);
  draw_rect(ed.gk, kDialogLayer, 240, 175, 290, 185, kColourWhite);
  draw_text(ed.gk, kDialogLayer, "Cancel", 243, 177, kColourWhite);
  draw_rect(ed.gk, kDialogLayer, 180, 175, 230, 185, kColourWhite);
  draw_text(ed.gk, kDialogLayer, "  OK  ", 182, 177, kColourWhite);
  draw_text(ed.gk, kDialogLayer, "Frame Rate:", 180, 50, kColourWhite);
  draw_text(ed.gk, kDialogLayer, speed_text(delay), 180, 60, kColourWhite);
  draw_arrow_frame(ed, kDialogLayer, 280, 50, 288, 66);
  // Labels of enemy properties the game knows; the dialog holds no values for them.
  const char* const labels[] = {"Hitpoints:", "Min:    Max:    ", "Die after", " Behav. #    ",
                                "Leave:",     " Type:   ",        " #:    "};
  for (int i = 0; i < 7; ++i)
    draw_text(ed.gk, kDialogLayer, labels[i], 180, 70 + 10 * i, kColourWhite);
}

void run_pass(Editor& ed, PreferencesDialog& d) {
  const PassInput in = sample_pass_input(ed.gk);
  ed.st.pointer_x = in.x;
  ed.st.pointer_y = in.y;
  ed.st.mouse_buttons = in.left ? 1 : 0;
  compose_dialog(ed);
  update_latch(d.latch, in.left, zone_under(in.x, in.y));
  const int cancel_colour = d.latch.hot_zone == kCancelZone ? kColourHighlight : kColourWhite;
  draw_text(ed.gk, kDialogLayer, "Cancel", 243, 177, cancel_colour);
  if (released(d, kCancelZone, in)) d.done = true;
  const int ok_colour = d.latch.hot_zone == kOkZone ? kColourHighlight : kColourWhite;
  draw_text(ed.gk, kDialogLayer, "  OK  ", 182, 177, ok_colour);
  if (released(d, kOkZone, in)) {
    ed.st.frame_delay = d.pending_delay;
    write_settings_file(ed);
    d.done = true;
  }
  if (released(d, kUpZone, in)) {
    if (d.pending_delay > kFastestDelay) --d.pending_delay;
    show_speed(ed, d.pending_delay);
  }
  if (released(d, kDownZone, in)) {
    if (d.pending_delay < kSlowestDelay) ++d.pending_delay;
    show_speed(ed, d.pending_delay);
  }
}

}  // namespace

std::string speed_text(int delay) {
  const int tenths = 670 / std::max(delay, kFastestDelay);
  std::string text = " " + std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text + " FpS";
}

void preferences_dialog(Editor& ed) {
  PreferencesDialog d;
  // A settings file may hold a delay the spin control cannot reach; it starts from the
  // nearest one it can.
  d.pending_delay = std::clamp(ed.st.frame_delay, kFastestDelay, kSlowestDelay);
  draw_dialog(ed, d.pending_delay);
  while (!d.done) run_pass(ed, d);
}
