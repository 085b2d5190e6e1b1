/*
 * Copies frames between the editor's layers, where they lie as cells, and separate pictures.
 * sheet_layout settles columns and rows, and sheet_picture takes both its size and each cell's
 * place from that layout; frame_picture is the same copy for one cell. Both start from a picture
 * filled with 0, so whatever is not drawn keeps index 0. cell_of_picture goes the other way and
 * undoes the enlargement.
 */
#include "exchange/enemy_pictures.h"

#include <algorithm>

#include "core/cells.h"

namespace {

bool is_frame(int frame) { return frame >= 0 && frame < kFrameCount; }

// Copies a frame's cell into `picture` at (left, top), each pixel as a scale x scale square.
void put_cell(const Editor& ed, int frame, int scale, IndexedImage& picture, int left, int top) {
  const CellPlace place = cell_place(frame);
  const Layer& layer = ed.gk.layers[place.layer];
  for (int y = 0; y < kCellSize; ++y) {
    const uint8_t* from = &layer[(place.y + y) * kScreenWidth + place.x];
    uint8_t* first = &picture.pixels[static_cast<size_t>(top + y * scale) * picture.width + left];
    if (scale == 1) {
      std::copy(from, from + kCellSize, first);
      continue;
    }
    // The first row is widened pixel by pixel and the rows below copy it: at scale 3, pixel 2
    // fills columns 6..8, and rows 1 and 2 repeat row 0.
    for (int x = 0; x < kCellSize; ++x) std::fill_n(first + x * scale, scale, from[x]);
    for (int r = 1; r < scale; ++r)
      std::copy(first, first + kCellSize * scale, first + static_cast<size_t>(r) * picture.width);
  }
}

IndexedImage empty_picture(int width, int height) {
  return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 0)};
}

}  // namespace

SheetLayout sheet_layout(int frames, int columns, int scale) {
  SheetLayout layout;
  layout.frames = frames;
  layout.scale = scale;
  if (columns > 0) {
    layout.columns = columns;
  } else {
    const int widest = std::max(kDefaultSheetWidth / (kCellSize * scale), 1);
    // Both divisions round up. 42 frames at scale 1 have room for 40 across, so they need 2 rows
    // and get 21 columns, not 40 and then 2. The lower bounds of 1 keep the divisors above zero
    // when there are no frames.
    const int rows = std::max((frames + widest - 1) / widest, 1);
    layout.columns = std::max((frames + rows - 1) / rows, 1);
  }
  layout.rows = (frames + layout.columns - 1) / layout.columns;
  return layout;
}

IndexedImage frame_picture(const Editor& ed, int frame, int scale) {
  IndexedImage picture = empty_picture(kCellSize * scale, kCellSize * scale);
  if (is_frame(frame)) put_cell(ed, frame, scale, picture, 0, 0);
  return picture;
}

IndexedImage sheet_picture(const Editor& ed, const SheetLayout& layout) {
  IndexedImage picture = empty_picture(layout.width(), layout.height());
  // Stops at the first number that is no frame, so a layout asking for more leaves its remaining
  // cells at 0.
  for (int f = 0; f < layout.frames && is_frame(f); ++f)
    put_cell(ed, f, layout.scale, picture, layout.x(f), layout.y(f));
  return picture;
}

std::vector<uint8_t> cell_of_picture(const IndexedImage& picture, int x, int y, int scale) {
  std::vector<uint8_t> cell(kCellSize * kCellSize);
  for (int r = 0; r < kCellSize; ++r) {
    const uint8_t* row = &picture.pixels[static_cast<size_t>(y + r * scale) * picture.width + x];
    for (int c = 0; c < kCellSize; ++c) cell[r * kCellSize + c] = row[c * scale];
  }
  return cell;
}
