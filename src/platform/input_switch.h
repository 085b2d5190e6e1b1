// A button or key of a live device as the editor's frames see it, and the order of presses
// within one frame.
#pragma once

// Press and release both seen within one frame would vanish between two frame ends; such a
// release is held back one frame so the editor still sees the click. So is a release that came
// after another switch's press in the frame: Ctrl let go just after V still holds for that V.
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
  void release(bool after_a_press = false) {
    if (pressed_this_frame || after_a_press)
      release_pending = true;
    else
      down = false;
  }
};

// The presses and releases of one frame, in the order they came. A press after a release that
// itself followed a press would be handed over with keys that were no longer down when it came
// (Ctrl+Z then Shift+B within one frame would read as Ctrl+Shift+Z+B), so the frame ends before
// it and that press starts the next one: each press reaches the editor for at least one frame
// with the keys and buttons that were down at its moment.
struct PressOrder {
  bool pressed = false;         // a key or button went down in this frame
  bool released_after = false;  // and then one came up

  void start_frame() { pressed = released_after = false; }
  // Whether a press now must wait for the next frame.
  bool press_waits() const { return released_after; }
  void press() { pressed = true; }
  // A release; true when it comes after a press of this frame and so is held back one frame.
  bool release() {
    if (pressed) released_after = true;
    return pressed;
  }
};
