/*
 * Checks the enemy files named in the arguments against the real file system, prints each problem
 * found to standard output and turns the outcome into an exit status.
 */
#include "shell/batch_check.h"

#include <cstdio>

#include "files/enemy_check.h"
#include "files/enemy_on_disk.h"
#include "shell/batch_arguments.h"

int run_check(const std::vector<std::string>& args) {
  BatchArguments a;
  std::string message;
  if (parse_batch_arguments(args, {}, {}, a, message) && a.files.empty())
    message = "check needs the enemy files to check (try 'dabwick --help')";
  // The message alone marks a bad command, so status 2 is returned before a file is read.
  if (!message.empty()) {
    std::fprintf(stderr, "dabwick: %s\n", message.c_str());
    return 2;
  }
  const FileServices disk = system_file_services();
  bool clean = true;
  for (const std::string& name : a.files) {
    const std::vector<EnemyProblem> problems = check_enemy(disk, name);
    for (const EnemyProblem& p : problems)
      std::printf("%s\n", problem_line(shown_enemy_file(name), p).c_str());
    if (!problems.empty()) clean = false;
  }
  return clean ? 0 : 1;
}
