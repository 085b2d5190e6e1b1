// The program's normal end (Quit with Yes), reachable from the menu and the window's close
// button without coming back through start-up.
#pragma once

#include "core/editor.h"

// Lets the recovery copy go, shuts the services down and ends the program (throws
// ProgramExit{0}).
[[noreturn]] void shut_down(Editor& ed);
