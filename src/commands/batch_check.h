// `dabwick check ENEMY.kve...`: every problem of each enemy, one a line.
#pragma once

#include <string>
#include <vector>

// The arguments after "check"; the exit status: 0 when every enemy is clean, 1 when any has a
// problem, 2 for a bad command line.
int run_check(const std::vector<std::string>& args);
