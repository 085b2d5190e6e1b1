// Runs a benchmark in a scratch directory of its own, removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

struct ScratchFolder {
  std::filesystem::path old = std::filesystem::current_path(), path;
  ScratchFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "dabwick-bench-XXXXXX").string();
    path = mkdtemp(templ.data());
    std::filesystem::current_path(path);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(old);
    std::filesystem::remove_all(path);
  }
};
