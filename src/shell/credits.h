// The credits screen of the File menu.
#pragma once

#include "core/editor.h"

void show_credits(Editor& ed);

// The texts left to us: the title screen and the fatal message show them too.
extern const char* const kCreditLine;
extern const char* const kContactAddress;
