// The "More" menu: the spare button beside the mode button opens it. It is drawn like the menus
// of the menu bar and chosen the same way: the press on the button only opens it, a release over
// a row runs that row's command, a release anywhere else closes it, the right button alone
// closes it at once (and its press ends there, reaching nothing below).
#pragma once

#include "core/editor.h"

void run_more_menu(Editor& ed);
// Zone handler of the main loop, the spare button: opens the menu once per press.
void more_menu_press(Editor& ed);
// The rows' keys on the main screen (no Ctrl, no Alt): runs the command of a key pressed at the
// last frame end. True when one ran.
bool run_more_menu_key(Editor& ed);
