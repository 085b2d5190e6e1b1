// An enemy's frames as pictures of palette indices: one frame alone, frames 0..n - 1 side by
// side in a sheet, each pixel enlarged to a square of `scale` x `scale`; and the pixels of
// pictures put back into frame cells.
#pragma once

#include <vector>

#include "core/editor.h"
#include "platform/indexed_image.h"

constexpr int kMaxScale = 8;

// Where the frames lie in a sheet: cells of 100 x 100 frame pixels (100 scale x 100 scale
// sheet pixels), left to right and then top to bottom, `columns` to a row.
struct SheetLayout {
  int frames = 0, columns = 1, rows = 0, scale = 1;
  int cell() const { return 100 * scale; }
  int width() const { return columns * cell(); }
  int height() const { return rows * cell(); }
  int x(int frame) const { return frame % columns * cell(); }
  int y(int frame) const { return frame / columns * cell(); }
};
// The widest default sheet: the texture size that WebGL and most graphics cards take.
constexpr int kDefaultSheetWidth = 4096;
// `columns` 0: as few rows as keep the sheet within kDefaultSheetWidth, the frames spread evenly
// over them (one row when it fits).
SheetLayout sheet_layout(int frames, int columns, int scale);

// A frame's cell as a picture; a number that is no frame (a step without one) gives an empty
// picture, all index 0.
IndexedImage frame_picture(const Editor& ed, int frame, int scale);
// Frames 0..layout.frames - 1 in their cells; cells after the last frame stay index 0.
IndexedImage sheet_picture(const Editor& ed, const SheetLayout& layout);

// The 100 x 100 frame pixels of the cell whose top-left is (x, y) of `picture`: each the pixel
// at the top-left of its `scale` x `scale` square. The cell must lie inside the picture.
std::vector<uint8_t> cell_of_picture(const IndexedImage& picture, int x, int y, int scale);
