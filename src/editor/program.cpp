// Not built yet: every operation here does nothing.
#include "editor/program.h"

int parse_options(int, char**, ProgramOptions&, std::string&) { return 0; }
int run_editor(const ProgramOptions&, Editor*) { return 0; }
