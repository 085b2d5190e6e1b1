// The inline two-character number field of the behaviours panel: it opens over the panel where
// the user pressed and runs its own loop until Enter, Esc or a later click ends it.
#pragma once

#include <optional>
#include <string>

#include "core/editor.h"

enum class FieldTyping {
  shifting,      // digits shift in from the right (frames, follow numbers, named values)
  signed_digit,  // a digit replaces the second character, the sign keys set the first (moves)
};

// Edits a field at (x, y) of the UI page. Returns the text to commit, or nothing when the edit
// was cancelled (Esc, or a click while the field still holds two blanks).
std::optional<std::string> edit_inline_field(Editor& ed, int x, int y, FieldTyping typing);
