// `dabwick export ENEMY.kve --sheet OUT.png | --frames 'OUT-{frame}.png' | --gif OUT.gif ...`
#pragma once

#include <string>
#include <vector>

// The arguments after "export"; the exit status: 0 written, 1 refused or failed, 2 for a bad
// command line. The files written are listed on the standard output, one a line.
int run_export(const std::vector<std::string>& args);
