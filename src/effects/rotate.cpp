// Not built yet: every operation here does nothing.
#include "effects/rotate.h"

int cosine_table(int) { return 0; }
void rotate_dialog(Editor&) {}
