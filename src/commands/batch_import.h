// `dabwick import SHEET.png [--data SHEET.json] --to ENEMY.kve [--force]`, or with
// `--frames 'IN-{frame}.png'` in place of the sheet.
#pragma once

#include <string>
#include <vector>

// The arguments after "import"; the exit status: 0 written, 1 refused or failed, 2 for a bad
// command line. The files written are listed on the standard output, one a line.
int run_import(const std::vector<std::string>& args);
