// Not built yet: every operation here does nothing.
#include "editor/menu.h"

void draw_menu_bar(Editor&) {}
void run_menu(Editor&) {}
bool confirm_box(Editor&, int) { return false; }
void show_credits(Editor&) {}
void copy_to_clipboard(Editor&) {}
void paste_solid(Editor&) {}
void paste_under(Editor&) {}
void paste_over(Editor&) {}
void message_box(Editor&, const char*) {}
void quit_requested(Editor&) { throw ProgramExit{0}; }
