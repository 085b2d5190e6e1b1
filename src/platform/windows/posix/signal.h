// The system's signal.h, and sigaction for the signals the program asks for: SIGINT, SIGTERM and
// SIGHUP arrive as the console's control events (Ctrl+C, Ctrl+Break, the console closed, the
// session ended); SIGPIPE and SIGXFSZ never come, as a failed write on Windows is an error.
#pragma once
#include_next <signal.h>
#include <sys/types.h>

#ifndef SIGHUP
#define SIGHUP 1
#endif
#ifndef SIGPIPE
#define SIGPIPE 13
#endif
#ifndef SIGXFSZ
#define SIGXFSZ 25
#endif

struct sigaction {
  void (*sa_handler)(int);
  _sigset_t sa_mask;
  int sa_flags;
};
int sigaction(int signal_number, const struct sigaction* action, struct sigaction* old);
int sigemptyset(_sigset_t* set);
