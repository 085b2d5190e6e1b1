// The menu bar with File, Edit and Effects.
#pragma once

#include "core/editor.h"

void draw_menu_bar(Editor& ed);
// Opens the menu under the pointer and runs it until an item is chosen or it is left.
void run_menu(Editor& ed);
// The window's close button: the Quit box; Yes ends the program.
void quit_requested(Editor& ed);
