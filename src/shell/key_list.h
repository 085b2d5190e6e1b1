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

// The editor's keys outside the "More" menu, the first lines of the list. The whole list, with
// the menu's rows after them, is key_list_lines() (shell/more_menu_entries.h).
std::vector<KeyLine> editor_key_lines();
// Shows `lines` page by page until the list is closed.
void show_key_pages(Editor& ed, const std::vector<KeyLine>& lines);
