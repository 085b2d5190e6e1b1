// The menu bar with File, Edit and Effects.
#pragma once

#include "core/editor.h"

void draw_menu_bar(Editor& ed);
// Opens the menu under the pointer and runs it until an item is chosen or it is left.
void run_menu(Editor& ed);
// The window's close button: the Quit box; Yes ends the program. A close pressed again while
// the box is up is answered with it.
void quit_requested(Editor& ed);

// The menu's commands that the keyboard reaches too, each run as its menu item runs it, boxes
// and dialogs included.
enum class MenuCommand { New, Open, Save, SaveAs, Quit, Copy, PasteSolid };
void run_menu_command(Editor& ed, MenuCommand command);
