// The keyboard's shortcuts and the mouse wheel on the main screen.
#include "shell/shortcuts.h"

#include <cstdlib>
#include <vector>

#include "files/document_snapshot.h"
#include "gamedata/behaviours.h"
#include "shell/canvas_view.h"
#include "shell/frame_buttons.h"
#include "shell/menu.h"
#include "shell/more_menu.h"

namespace {

// PC scan codes (set 1). Both Ctrl keys are 29, both Alt keys 56, both Enter keys 28.
constexpr int kCtrl = 29, kLeftShift = 42, kRightShift = 54, kAlt = 56;
constexpr int kEnter = 28, kF11 = 87;
constexpr int kKeyC = 46, kKeyN = 49, kKeyO = 24, kKeyQ = 16, kKeyS = 31, kKeyV = 47;
constexpr int kHome = 71, kPageUp = 73, kEnd = 79, kPageDown = 81;
constexpr int kMinus = 12, kEquals = 13, kKeypadMinus = 74, kKeypadPlus = 78;

// The centre of the canvas view, which spans screen pixels 1 to 100.
constexpr int kViewCentre = 50;

struct Chord {
  int key;
  bool shift;  // Shift must be held (true) or must not be (false)
  MenuCommand command;
};
constexpr Chord kCtrlChords[] = {
    {kKeyN, false, MenuCommand::New},        {kKeyO, false, MenuCommand::Open},
    {kKeyS, false, MenuCommand::Save},       {kKeyS, true, MenuCommand::SaveAs},
    {kKeyQ, false, MenuCommand::Quit},       {kKeyC, false, MenuCommand::Copy},
    {kKeyV, false, MenuCommand::PasteSolid},
};

bool held(const Editor& ed, int code) { return key_down(ed.gk, code) != 0; }
bool pressed(const Editor& ed, int code) { return key_pressed(ed.gk, code); }

int last_painted_frame(Editor& ed) {
  const std::vector<bool> painted = painted_frames(ed);
  for (int f = kFrameCount - 1; f > 0; --f)
    if (painted[static_cast<size_t>(f)]) return f;
  return 0;
}

void frame_keys(Editor& ed) {
  const int frame = shown_frame(ed);
  if (pressed(ed, kPageUp) && frame > 0) show_frame(ed, frame - 1);
  if (pressed(ed, kPageDown) && frame < kFrameCount - 1) show_frame(ed, frame + 1);
  if (pressed(ed, kHome)) show_frame(ed, 0);
  if (pressed(ed, kEnd)) show_frame(ed, last_painted_frame(ed));
}

void zoom_keys(Editor& ed) {
  if (pressed(ed, kEquals) || pressed(ed, kKeypadPlus)) zoom_in_about(ed, kViewCentre, kViewCentre);
  if (pressed(ed, kMinus) || pressed(ed, kKeypadMinus))
    zoom_out_about(ed, kViewCentre, kViewCentre);
}

// Each notch is one zoom step about the frame pixel under the pointer, or one row of a list.
void wheel(Editor& ed) {
  const int notches = take_wheel(ed.gk);
  if (notches == 0) return;
  const int x = ed.st.pointer_x, y = ed.st.pointer_y;
  if (1 <= x && x <= 100 && 1 <= y && y <= 100) {
    for (int n = 0; n < std::abs(notches); ++n) wheel_zoom_about(ed, x, y, notches > 0 ? 1 : -1);
    return;
  }
  wheel_behaviour_lists(ed, notches);
}

}  // namespace

void apply_shortcuts(Editor& ed) {
  wheel(ed);
  const bool ctrl = held(ed, kCtrl), alt = held(ed, kAlt);
  const bool shift = held(ed, kLeftShift) || held(ed, kRightShift);
  if (ctrl && !alt) {
    for (const Chord& c : kCtrlChords) {
      if (c.shift != shift || !pressed(ed, c.key)) continue;
      run_menu_command(ed, c.command);
      sample_pointer(ed);  // a box or a dialog ran its own loop meanwhile
      return;
    }
    return;
  }
  if (alt && !ctrl && pressed(ed, kEnter)) toggle_fullscreen(ed.gk);
  if (ctrl || alt) return;
  if (pressed(ed, kF11)) toggle_fullscreen(ed.gk);
  frame_keys(ed);
  zoom_keys(ed);
  if (run_more_menu_key(ed)) sample_pointer(ed);  // a command may run a loop of its own
}
