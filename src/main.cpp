// dabwick: the enemy editor. Built twice where the window library is at hand: as the small
// program users run, which runs the commands and headless runs itself and hands a run with a
// window to the window program (DABWICK_WINDOW_PROGRAM names it), and as that window program.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "commands/batch_commands.h"
#include "platform/directory.h"
#include "platform/short_run_memory.h"
#include "platform/window_program.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  if (argc > 1 && is_batch_command(argv[1])) {
    keep_memory_for_a_short_run();
    const KeptFolderNames kept;  // each folder read at most once for names to match
    return run_batch_command(std::vector<std::string>(argv + 1, argv + argc));
  }
  ProgramOptions options;
  std::string message;
  const int parsed = parse_options(argc, argv, options, message);
  if (parsed == 1) {
    if (!options.version_shown) std::fputs(batch_usage(), stdout);
    return 0;
  }
  if (parsed == 2) {
    std::fprintf(stderr, "dabwick: %s\n", message.c_str());
    return 2;
  }
#ifdef DABWICK_WINDOW_PROGRAM
  // The same process goes on as the window program, with the same arguments.
  if (!options.headless) return exec_window_program(DABWICK_WINDOW_PROGRAM, argv);
#endif
  return run_editor(std::move(options));
}
