// The credits screen of the File menu.
#pragma once

#include "core/editor.h"

void show_credits(Editor& ed);
