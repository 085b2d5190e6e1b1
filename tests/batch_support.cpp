#include "batch_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::string taken(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::remove(path);
  return text;
}

}  // namespace

CommandRun run_dabwick(const std::string& args) {
  const std::string cmd =
      std::string(DABWICK_BINARY) + " " + args + " >dabwick-run.out 2>dabwick-run.err";
  const int status = std::system(cmd.c_str());
  CommandRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = taken("dabwick-run.out");
  run.err = taken("dabwick-run.err");
  return run;
}
