// The window program: the editor built with the window library, beside the small program that
// runs the commands and headless runs without loading that library and its many dependencies.
#pragma once

#include <string>

// Replaces this process with the window program `name`, found beside this program's own file
// (as in the build folder) or in ../libexec/dabwick from it (as installed), with the same
// arguments. Returns only when it cannot, with the status to end on after saying why.
int exec_window_program(const char* name, char** argv);
// The folder of this program's own file, with its closing '/'; "" when the system does not tell.
std::string own_program_folder();
