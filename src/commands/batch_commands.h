// The commands that work on enemy files without the editor's screen: check, export, import.
#pragma once

#include <string>
#include <vector>

// True when the first argument names one of them.
bool is_batch_command(const std::string& word);
// Runs the command args[0] with the arguments after it and returns the exit status (0 done, 1
// failed or found problems, 2 a bad command line). Results go to the standard output, messages
// to the standard error.
int run_batch_command(const std::vector<std::string>& args);
// Their usage, as --help shows it after the editor's own.
const char* batch_usage();
