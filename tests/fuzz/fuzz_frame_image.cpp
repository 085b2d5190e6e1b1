// Any bytes as a frame image: checking must never crash, and an image that passes is stamped
// into its cell without touching anything outside the buffers or the cell.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/cells.h"
#include "files/document_snapshot.h"
#include "files/frame_image.h"

namespace {

bool all_zero(const uint8_t* bytes, int count) {
  static const uint8_t kZeros[kScreenWidth] = {};
  return count <= 0 || std::memcmp(bytes, kZeros, count) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  auto ed = std::make_unique<Editor>();
  const FrameImageRead image = read_frame_image(file, ed->big_buffer.bytes.size());
  if (!image.ok) return 0;
  // The ignored address words pick the frame and its place, so every corner gets tried.
  const int frame = data[1] % kFrameCount;
  const FrameRect rect{data[3] % 100, data[4] % 100, 0, 0};
  stamp_frame_image(*ed, frame, rect, image);
  // Nothing may land outside the frame's own cell.
  locate_frame(*ed, frame);
  const int cx = ed->st.cell_x, cy = ed->st.cell_y;
  for (int layer = 0; layer < kLayerCount; ++layer)
    for (int y = 0; y < kScreenHeight; ++y) {
      const uint8_t* row = &ed->gk.layers[layer][y * kScreenWidth];
      const bool cell_row = layer == ed->st.cell_layer && y >= cy && y < cy + 100;
      if (!cell_row && !all_zero(row, kScreenWidth)) std::abort();
      if (cell_row && (!all_zero(row, cx) || !all_zero(row + cx + 100, kScreenWidth - cx - 100)))
        std::abort();
    }
  return 0;
}
