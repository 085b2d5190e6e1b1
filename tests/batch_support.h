// Running the built program's commands with their standard output and error kept apart.
#pragma once

#include <string>

struct CommandRun {
  int status = -1;
  std::string out, err;
};
// Runs `dabwick ARGS` in the current directory (ARGS as a shell would split them).
CommandRun run_dabwick(const std::string& args);
