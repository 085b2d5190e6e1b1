// The Preferences dialog: the animation speed.
#pragma once

#include <string>

#include "core/editor.h"

std::string speed_text(int delay);  // " 13.4 FpS" for delay 5
void preferences_dialog(Editor& ed);
