// dabwick: the enemy editor.
#include <cstdio>
#include <string>
#include <vector>

#include "commands/batch_commands.h"
#include "platform/directory.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  if (argc > 1 && is_batch_command(argv[1])) {
    const KeptFolderNames kept;  // each folder read at most once for names to match
    return run_batch_command(std::vector<std::string>(argv + 1, argv + argc));
  }
  ProgramOptions options;
  std::string message;
  const int parsed = parse_options(argc, argv, options, message);
  if (parsed == 1) {
    std::fputs(batch_usage(), stdout);
    return 0;
  }
  if (parsed == 2) {
    std::fprintf(stderr, "dabwick: %s\n", message.c_str());
    return 2;
  }
  return run_editor(options);
}
