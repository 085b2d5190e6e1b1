// The New and Quit confirmation boxes and the one-line notice of a failed save or open.
#pragma once

#include "core/editor.h"

// The two confirmation boxes. Returns true when Yes was chosen.
constexpr int kNewBox = 0, kQuitBox = 1;
bool confirm_box(Editor& ed, int variant);
// A one-line notice in the confirm box style with an "OK" answer.
void message_box(Editor& ed, const char* text);
