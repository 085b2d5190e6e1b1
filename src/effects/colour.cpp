// Not built yet: every operation here does nothing.
#include "effects/colour.h"

int nearest_colour(Editor&, int, int, int) { return 0; }
