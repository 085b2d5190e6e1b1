// Script text for the menu and file browser tests: moves and clicks, and the places of the
// menus and their items. The scripts run through play() (support.h), the real main loop of an
// editor started on a scratch copy of the shipped data.
#pragma once

#include <string>

#include "support.h"

inline std::string move_to(int x, int y) {
  return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
inline std::string click(int x, int y) { return move_to(x, y) + "down left\nup left\n"; }
// Characters one per frame, as a dialog takes them one per pass.
inline std::string typed(const std::string& characters) {
  std::string lines;
  for (unsigned char c : characters) lines += "char " + std::to_string(c) + "\n";
  return lines;
}

// The menus by a point inside their title band and item band.
constexpr int kFileMenuX = 120, kEditMenuX = 170, kEffectsMenuX = 220;
// Item i of every menu is printed at y = 4 + 10 i; this is the middle of its row.
inline int item_y(int item) { return 8 + 10 * item; }
// Opens a menu with a click on its title and chooses an item with a second click.
inline std::string choose(int menu_x, int item) {
  return click(menu_x, 5) + click(menu_x, item_y(item));
}
