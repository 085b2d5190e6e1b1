// The endless main loop: one pass samples input, nudges with the arrow keys, latches a hot zone
// on a left press, runs the latched zone's handler and presents the screen.
#pragma once

#include "core/editor.h"

[[noreturn]] void run_main_loop(Editor& ed);
void main_loop_pass(Editor& ed);
