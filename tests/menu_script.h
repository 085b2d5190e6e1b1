// Scripted runs of the real main loop for the menu and file browser tests: an editor started on
// a scratch copy of the shipped data is driven by the same script text the headless program
// reads, until the script is used up or the program ends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/editor.h"
#include "shell/main_loop.h"
#include "platform/backends.h"
#include "platform/script.h"

enum class RunEnd { script_used_up, program_ended };

inline RunEnd play(Editor& ed, const std::string& script) {
  std::vector<ScriptFrame> frames;
  std::string message;
  EXPECT_TRUE(parse_script(script, frames, message)) << message;
  std::unique_ptr<DisplayBackend> backend = make_script_backend(std::move(frames));
  ed.gk.backend = backend.get();
  RunEnd end = RunEnd::script_used_up;
  try {
    run_main_loop(ed);
  } catch (const ScriptEnded&) {
  } catch (const ProgramExit&) {
    end = RunEnd::program_ended;
  }
  ed.gk.backend = nullptr;
  return end;
}

inline std::string move_to(int x, int y) {
  return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
inline std::string click(int x, int y) {
  return move_to(x, y) + "down left\nup left\n";
}

// The menus by a point inside their title band and item band.
constexpr int kFileMenuX = 120, kEditMenuX = 170, kEffectsMenuX = 220;
// Item i of every menu is printed at y = 4 + 10 i; this is the middle of its row.
inline int item_y(int item) {
  return 8 + 10 * item;
}
// Opens a menu with a click on its title and chooses an item with a second click.
inline std::string choose(int menu_x, int item) {
  return click(menu_x, 5) + click(menu_x, item_y(item));
}
