/*
 * Recognises the command word that runs without a window, answers help requests itself and hands
 * the remaining arguments to the check, whose exit status it passes on.
 */
#include "shell/batch_commands.h"

#include <algorithm>
#include <cstdio>

#include "shell/batch_check.h"

namespace {

constexpr const char* kBatchUsage =
    "Commands (no window; results on the standard output, messages on the standard error):\n"
    "\n"
    "  dabwick check ENEMY.kve...\n"
    "      reads each enemy as Open does and prints every problem, one a line:\n"
    "      FILE:LINE: message for the enemy file, FILE: a3.spr: message for a frame image.\n"
    "      Exit status 0 when all are clean, 1 when any has a problem, 2 for a bad command.\n";

}  // namespace

bool is_batch_command(const std::string& word) { return word == "check"; }

int run_batch_command(const std::vector<std::string>& args) {
  // The empty test must come first, since args[0] does not exist without it.
  if (args.empty() || !is_batch_command(args[0])) return 2;
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // Help is looked for at any place after the command word and wins over file names, so nothing is
  // checked then.
  if (std::find_if(rest.begin(), rest.end(), [](const std::string& a) {
        return a == "--help" || a == "-h";
      }) != rest.end()) {
    std::fputs(batch_usage(), stdout);
    return 0;
  }
  return run_check(rest);
}

const char* batch_usage() { return kBatchUsage; }
