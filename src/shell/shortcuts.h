// The keyboard's shortcuts and the mouse wheel on the main screen. The main loop runs them once a
// pass; a name, a field or a dialog that takes keys runs its own loop, so none of them acts
// then, and a key held when such a loop ends counts only when it is pressed again.
#pragma once

#include "core/editor.h"

// Each shortcut acts once per press of its key (a held key does not repeat it):
//   Ctrl+N New, Ctrl+O Open, Ctrl+S Save, Ctrl+Shift+S Save As, Ctrl+Q Quit, Ctrl+C Copy,
//   Ctrl+V Paste Solid (each through its box or dialog, as the menu runs it);
//   Page Up / Page Down the previous / next frame, Home frame 0, End the last painted frame;
//   + (the equals key or keypad plus) and - (minus or keypad minus) zoom in and out about the
//   view's centre; F11 or Alt+Enter fills the screen with the window, and back; without Ctrl
//   or Alt, the keys of the "More" menu's rows (shell/more_menu_entries.cpp).
// The wheel over the canvas view zooms about the pointer as the zoom tool does (away from the
// user: in); over the behaviours page's lists it scrolls them.
void apply_shortcuts(Editor& ed);
