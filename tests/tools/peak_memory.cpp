// dabwick_peak_memory PEAK_FILE COMMAND: runs the shell command COMMAND in a child and writes the
// peak resident memory of it (getrusage of the children, in kilobytes) to PEAK_FILE; ends with
// the command's status. A test cannot measure its own child so: the kernel counts a forked
// child's copy of the test's memory, before the exec, into the child's peak. This process stays
// small, so what it measures is the command's own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dabwick_peak_memory PEAK_FILE COMMAND\n");
    return 2;
  }
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", argv[2], static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return 127;
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 127;
  std::fprintf(out, "%ld\n", usage.ru_maxrss);
  std::fclose(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
