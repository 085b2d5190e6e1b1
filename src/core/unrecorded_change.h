// What the enemy holds beyond the history's last step, for the recovery copy.
#pragma once

#include "core/editor.h"

// True when the enemy as it stands differs from the last recorded change: a press under way
// has changed it, or a selection floats. What the recovery copy must hold before the step is
// recorded.
bool unrecorded_change(const Editor& ed);
