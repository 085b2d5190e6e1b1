// Not built yet: every operation here does nothing.
#include "effects/rotate.h"

void rotate_dialog(Editor&) {}
