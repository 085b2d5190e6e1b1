// The key list (F1, or "Keys" in the "More" menu): every key and button the editor answers,
// page by page in a box over the editor screen. A click or a key shows the next page and, on
// the last page, closes the list; the right button or Esc closes it at once. Each click acts on
// its release, so no press is left to the screen below.
#pragma once

#include <string>
#include <vector>

#include "core/editor.h"

struct KeyLine {
  std::string key, what;
};

// The lines of the list: the editor's keys, then the rows of the "More" menu with their keys.
std::vector<KeyLine> key_list_lines();
void show_key_list(Editor& ed);
