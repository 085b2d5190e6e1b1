// Running the built program's commands with their standard output and error kept apart.
#pragma once

#include <string>

struct CommandRun {
  int status = -1;
  std::string out, err;
};
// Runs `dabwick ARGS` in the current directory (ARGS as a shell would split them). `before` is
// shell text run first in the same shell (a `ulimit`, say); with `output_to` the standard output
// goes there (and `out` stays empty) instead of being kept.
CommandRun run_dabwick(const std::string& args, const std::string& before = "",
                       const std::string& output_to = "");

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/editor.h"

// Colour i of the shipped default.pal as an exported picture shows it, worked out from the
// file's bytes: a 7-byte header, then red, green and blue of each colour as 16-bit little-endian
// values, each 6-bit component widened to (v << 2) | (v >> 4).
std::array<uint8_t, 3> shipped_colour(int index);
// The same colour's 6-bit components as the file holds them.
std::array<int, 3> shipped_colour_6bit(int index);
// The shipped palette as an indexed PNG holds it (768 bytes), so that pictures with it are taken
// index for index and index 0 stays empty.
std::vector<uint8_t> shipped_png_palette();

// A full enemy made by hand in an editor: all 42 frames painted (no two alike), boxes on every
// frame with corners in either order, 20 behaviours (texts with commas, quotes and bytes above
// 127, extra numbers that are not whole, steps without a frame, follow numbers of every kind,
// behaviour 20's follow numbers) and ten named values.
std::unique_ptr<Editor> full_enemy();

// A palette file: the 7-byte memory-image header, then 768 16-bit components, colour i being
// colour(i) (6-bit red, green, blue).
void write_palette(const std::string& path, const std::function<std::array<int, 3>(int)>& colour);

// The enemy `name` loaded into a fresh editor, the load expected to work.
std::unique_ptr<Editor> loaded(const std::string& name);

// Colours whose nearest drawing colours can be told at a glance: 0 black (never chosen), 1 red,
// 2 green, 3 blue, 4 white, 5 red again (1 wins the tie), 6 dark grey (10, 10, 10), and every
// colour from 7 on the mid grey (33, 33, 33), so 7 wins among them.
std::array<int, 3> plain_colour(int i);
