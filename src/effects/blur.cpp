// Not built yet: every operation here does nothing.
#include "effects/dialog_controls.h"

void blur_dialog(Editor&) {}
