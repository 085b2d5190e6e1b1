// Writes the benchmarks' full enemy as NAME.kve and the folder NAME beside it, by the editor's
// own save, for the scripts that time the program on many enemies.
#include <cstdio>

#include "../full_enemy.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dabwick_bench_enemy NAME\n");
    return 2;
  }
  auto ed = full_enemy();
  ed->document_name = argv[1];
  const FileResult saved = save_document(*ed);
  if (!saved.ok) std::fprintf(stderr, "dabwick_bench_enemy: %s could not be saved\n", argv[1]);
  return saved.ok ? 0 : 1;
}
