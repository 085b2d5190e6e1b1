// A button or key of a live device as the editor's frames see it.
#pragma once

// Press and release both seen within one frame would vanish between two frame ends; such a
// release is held back one frame so the editor still sees the click.
struct Switch {
  bool down = false;
  bool pressed_this_frame = false;
  bool release_pending = false;

  void start_frame() {
    if (release_pending) down = false;
    release_pending = pressed_this_frame = false;
  }
  void press() {
    down = pressed_this_frame = true;
    release_pending = false;
  }
  void release() {
    if (pressed_this_frame)
      release_pending = true;
    else
      down = false;
  }
};
