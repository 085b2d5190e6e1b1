// Not built yet: every operation here does nothing.
#include "gamedata/preferences.h"

std::string speed_text(int) { return ""; }
void preferences_dialog(Editor&) {}
