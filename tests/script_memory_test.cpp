// What a long script costs to hold: a million lines of one change each are replayed by the real
// program in under 40 MB at its peak (its start-up alone takes about 5), so that a script
// recorded over hours, or made by a tool, does not need the machine's memory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support.h"

namespace {

// The peak resident memory of the program run with `args` in kilobytes, from the measuring
// helper; -1 when the run did not end with status 0.
[[maybe_unused]] long peak_kilobytes_of(const std::string& args) {
  const std::string command = "exec " + std::string(DABWICK_BINARY) + " " + args + " >run.out 2>&1";
  const pid_t child = fork();
  if (child == 0) {
    execl(DABWICK_PEAK_MEMORY, "dabwick_peak_memory", "peak.txt", command.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return -1;
  std::ifstream in("peak.txt");
  long kilobytes = -1;
  in >> kilobytes;
  return kilobytes;
}

TEST(ScriptMemory, AMillionLinesAreHeldInUnder40Megabytes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory is no measure of the program's own";
#else
  ScratchDir dir;
  {
    std::ofstream script("long.txt");
    script << kKeyPastTitle;
    for (int i = 0; i < 1000000; ++i) script << "mouse " << i % 320 << ' ' << i / 320 % 200 << '\n';
  }
  const long peak = peak_kilobytes_of("--headless --script long.txt");
  ASSERT_GT(peak, 0);
  EXPECT_LT(peak, 40 * 1024);
#endif
}

}  // namespace
