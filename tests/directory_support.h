// Helpers of the directory tests: a small file made, and every name a search finds.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "platform/directory.h"

inline void make_file(const std::string& path, const std::string& text = "x") {
  std::ofstream(path, std::ios::binary) << text;
}

// Every name find_file gives for `pattern`, first call and continuations, in order.
inline std::vector<std::string> all_results(DirectorySearch& search, const std::string& pattern,
                                            int mask) {
  std::vector<std::string> names;
  for (std::string n = find_file(search, pattern, mask); !n.empty();
       n = find_file(search, "", mask))
    names.push_back(n);
  return names;
}
