// Whether two names lead to one file, so that a command never writes over what it reads.
#pragma once

#include <string>

#include "platform/directory.h"

// True when `a` and `b` (DOS-style or the host's) name one file: the same file on disk when
// both exist (links included), else the same place once the names are made absolute and "."
// and ".." are followed.
bool names_same_file(const std::string& a, const std::string& b);
// The same with `output` taken exactly as written (a command's output, NameCase::exact).
bool output_same_file(const std::string& output, const std::string& b);
