// An editor brought through start-up on the shipped data, with no display attached, for the
// benchmarks; null when start-up fails (data/ must lie beside bench/).
#pragma once

#include <filesystem>
#include <memory>

#include "shell/startup.h"

inline std::unique_ptr<Editor> started_bench_editor() {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(__FILE__).parent_path().parent_path() / "data";
  const fs::path here = fs::current_path();
  fs::current_path(data);
  auto ed = std::make_unique<Editor>();
  try {
    start_up_until_main_loop(*ed);
  } catch (...) {
    ed.reset();
  }
  fs::current_path(here);
  return ed;
}
