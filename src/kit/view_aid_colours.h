// The colours the view aids draw with, matched once to the palette: each colour at half its
// brightness, and the two greys of the checks.
#pragma once

#include "core/editor.h"

void match_view_aid_colours(Editor& ed);
