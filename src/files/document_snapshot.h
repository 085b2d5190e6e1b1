// The document as its files hold it: taken from the editor for saving, put into the editor
// after a successful read.
#pragma once

#include <cstdint>
#include <vector>

#include "core/editor.h"
#include "files/enemy_file_format.h"
#include "files/frame_image.h"

struct DocumentFiles {
  EnemyFileData data;
  std::vector<std::vector<uint8_t>> images;  // the frame image file of each saved frame
};

// The smallest rectangle holding every non-zero pixel of a cell; false for an empty cell.
bool find_frame_rect(const GraphicsKit& gk, int layer, int cell_x, int cell_y, FrameRect& rect);

// Frames 0.. up to the first empty one, their boxes, all behaviours and named values and the
// speed. Uses big_buffer for the grabs; leaves the located cell as it was.
DocumentFiles snapshot_document(Editor& ed);

// Stamps a frame's image (when it read) at its place in the frame's cell, kept inside the cell.
// Leaves big_buffer holding the image.
void stamp_frame_image(Editor& ed, int frame, const FrameRect& rect, const FrameImageRead& image);

// Replaces the frames (all cleared, then the saved ones stamped from their images, each kept to
// its own cell), the boxes of the saved frames, the listed behaviours and the named values.
// An image that did not read leaves its frame empty. Everything the file does not list keeps
// its value.
void apply_document(Editor& ed, const EnemyFileData& data,
                    const std::vector<FrameImageRead>& images);
