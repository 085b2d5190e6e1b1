// The hold an editor keeps on the enemy it has open (the enemy's frame folder, held shared with
// other editors), so that an editor opening an enemy another running editor has open can say so.
#pragma once

#include "core/editor.h"

// Holds the enemy the document is named after, letting go of the one held before; true when
// another editor holds it too. An enemy without a frame folder yet is held once it is saved.
bool hold_document(Editor& ed);
// After Open: holds the enemy and, when another editor has it open, says so once
// ("BAT.KVE is open in another editor").
void hold_opened_document(Editor& ed);
