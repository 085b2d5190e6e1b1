// The exit status of a program that std::system or pclose ran, as POSIX reads it: on Windows
// the status is the program's exit code itself.
#pragma once
#define WIFEXITED(status) 1
#define WEXITSTATUS(status) (status)
