// Copy and the three pastes of the Edit menu.
#pragma once

#include "core/editor.h"

void copy_to_clipboard(Editor& ed);
void paste_solid(Editor& ed);
void paste_under(Editor& ed);
void paste_over(Editor& ed);
