// The menu bar with File, Edit and Effects, the confirmation boxes, credits and the clipboard.
#pragma once

#include "editor/editor.h"

void draw_menu_bar(Editor& ed);
void run_menu(Editor& ed);
// The two confirmation boxes. Returns true when Yes was chosen.
constexpr int kNewBox = 0, kQuitBox = 1;
bool confirm_box(Editor& ed, int variant);
void show_credits(Editor& ed);
void copy_to_clipboard(Editor& ed);
void paste_solid(Editor& ed);
void paste_under(Editor& ed);
void paste_over(Editor& ed);
// The window's close button: the Quit box; Yes ends the program.
void quit_requested(Editor& ed);
// A one-line notice in the confirm box style with an "OK" answer (failed save or open).
void message_box(Editor& ed, const char* text);
