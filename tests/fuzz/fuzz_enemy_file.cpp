// Any bytes as an enemy file: reading must never crash or leave the arrays' bounds, and a file
// that reads must write back to bytes that read to the same document.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "files/enemy_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const EnemyFileRead read = read_enemy_file(bytes);
  if (!read.ok) return 0;
  if (read.data.frames.size() > kFrameCount || read.data.behaviours.size() > kMaxBehaviours)
    std::abort();
  const std::vector<uint8_t> written = enemy_file_bytes(read.data);
  const EnemyFileRead again = read_enemy_file(written);
  if (!again.ok || enemy_file_bytes(again.data) != written) std::abort();
  return 0;
}
