#include "commands/batch_check.h"

#include <cstdio>

#include "commands/batch_arguments.h"
#include "exchange/enemy_check.h"
#include "exchange/enemy_on_disk.h"
#include "platform/parallel.h"
#include "platform/recovery_store.h"

int run_check(const std::vector<std::string>& args) {
  BatchArguments a;
  std::string message;
  if (parse_batch_arguments(args, {}, {}, a, message) && a.files.empty())
    message = "check needs the enemy files to check (try 'dabwick --help')";
  if (!message.empty()) {
    std::fprintf(stderr, "dabwick: %s\n", message.c_str());
    return 2;
  }
  // Enemies are read and checked several at once, so that one waits on the disk while another
  // is taken apart; the reports still come in the order of the command line.
  const FileServices disk = system_file_services();
  std::vector<std::vector<EnemyProblem>> problems(a.files.size());
  bool clean = true;
  // After a termination signal the enemies left are passed over and nothing more is reported.
  run_in_parallel(
      a.files.size(), 0,
      [&](size_t i) {
        if (termination_signal() == 0) problems[i] = check_enemy(disk, a.files[i]);
      },
      [&](size_t i) {
        if (termination_signal() != 0) return;
        for (const EnemyProblem& p : problems[i])
          std::printf("%s\n", problem_line(shown_enemy_file(a.files[i]), p).c_str());
        if (!problems[i].empty()) clean = false;
        problems[i].clear();
      });
  return clean ? 0 : 1;
}
