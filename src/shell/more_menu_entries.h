// The rows of the "More" menu that the spare button opens. Each row is a command with the key
// that runs it on the main screen too; one row of the table in more_menu_entries.cpp puts a
// command in the menu, on its key and in the key list (F1).
#pragma once

#include <span>

#include "core/editor.h"
#include "shell/key_list.h"

struct MoreEntry {
  const char* label;        // the row's text
  const char* key_text;     // the key as the row and the key list show it; "" for none
  int scan_code;            // the key that runs it on the main screen (PC set 1); 0 for none
  void (*action)(Editor&);  // runs the command, as the key does
  // What the row adds after its label while its view aid is on (": on"); null for none.
  const char* (*mark)(const Editor&) = nullptr;
  // For a row that switches something on and off: whether it is on, shown by a mark after the
  // label; null for the others.
  bool (*on)(const Editor&) = nullptr;
};

std::span<const MoreEntry> more_menu_entries();

// The lines of the key list: the editor's keys, then the rows of this menu with their keys.
std::vector<KeyLine> key_list_lines();
// The key list (F1, or the "Keys" row), over all of those lines.
void show_key_list(Editor& ed);
