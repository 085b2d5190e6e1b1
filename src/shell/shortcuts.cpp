// The keyboard's shortcuts and the mouse wheel on the main screen.
#include "shell/shortcuts.h"

#include <cstdlib>
#include <vector>

#include "files/document_snapshot.h"
#include "gamedata/behaviours.h"
#include "shell/canvas_view.h"
#include "shell/frame_buttons.h"
#include "shell/key_table.h"
#include "shell/menu.h"
#include "shell/more_menu.h"

namespace {

// The keys' codes and modifiers are the key table's (shell/key_table.h). Both Ctrl keys are 29,
// both Alt keys 56, both Enter keys 28.
constexpr int kCtrl = scan::kCtrl, kLeftShift = scan::kLeftShift, kRightShift = scan::kRightShift;
constexpr int kAlt = scan::kAlt;

// The centre of the canvas view, which spans screen pixels 1 to 100.
constexpr int kViewCentre = 50;

struct Chord {
  Key key;  // its row says whether Shift must be held or must not be
  MenuCommand command;
};
constexpr Chord kCtrlChords[] = {
    {Key::New, MenuCommand::New},
    {Key::Open, MenuCommand::Open},
    {Key::Save, MenuCommand::Save},
    {Key::SaveAs, MenuCommand::SaveAs},
    {Key::Quit, MenuCommand::Quit},
    {Key::Copy, MenuCommand::Copy},
    {Key::PasteSolid, MenuCommand::PasteSolid},
};

bool held(const Editor& ed, int code) { return key_down(ed.gk, code) != 0; }
bool pressed(const Editor& ed, Key key) { return key_pressed(ed.gk, code_of(key)); }

int last_painted_frame(Editor& ed) {
  const std::vector<bool> painted = painted_frames(ed);
  for (int f = kFrameCount - 1; f > 0; --f)
    if (painted[static_cast<size_t>(f)]) return f;
  return 0;
}

void frame_keys(Editor& ed) {
  const int frame = shown_frame(ed);
  if (pressed(ed, Key::PreviousFrame) && frame > 0) show_frame(ed, frame - 1);
  if (pressed(ed, Key::NextFrame) && frame < kFrameCount - 1) show_frame(ed, frame + 1);
  if (pressed(ed, Key::FirstFrame)) show_frame(ed, 0);
  if (pressed(ed, Key::LastFrame)) show_frame(ed, last_painted_frame(ed));
}

void zoom_keys(Editor& ed) {
  if (pressed(ed, Key::ZoomIn) || pressed(ed, Key::ZoomInKeypad))
    zoom_in_about(ed, kViewCentre, kViewCentre);
  if (pressed(ed, Key::ZoomOut) || pressed(ed, Key::ZoomOutKeypad))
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
      if ((key_row(c.key).shift == Held::yes) != shift || !pressed(ed, c.key)) continue;
      run_menu_command(ed, c.command);
      sample_pointer(ed);  // a box or a dialog ran its own loop meanwhile
      return;
    }
    return;
  }
  if (alt && !ctrl && pressed(ed, Key::FullScreenAltEnter)) toggle_fullscreen(ed.gk);
  if (ctrl || alt) return;
  if (pressed(ed, Key::FullScreen)) toggle_fullscreen(ed.gk);
  frame_keys(ed);
  zoom_keys(ed);
  if (run_more_menu_key(ed)) sample_pointer(ed);  // a command may run a loop of its own
}
