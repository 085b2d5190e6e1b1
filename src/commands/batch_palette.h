// `dabwick palette`: the game's palette written for other paint programs.
#pragma once

#include <string>
#include <vector>

// The arguments after "palette": [--from PALETTE] --to FILE.gpl|.pal|.hex|.act. The exit status.
int run_palette(const std::vector<std::string>& args);
