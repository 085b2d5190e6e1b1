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
// speed. A floating selection is taken as the screen shows it, merged over its frame, and keeps
// floating. Uses big_buffer for the grabs; leaves the located cell as it was.
DocumentFiles snapshot_document(Editor& ed);

// Which frames hold a pixel, a floating selection merged as for saving.
std::vector<bool> painted_frames(Editor& ed);

// Stamps a frame's image (when it read) at its place in the frame's cell, kept inside the cell.
// Leaves big_buffer holding the image.
void stamp_frame_image(Editor& ed, int frame, const FrameRect& rect, const FrameImageRead& image);

// Replaces the whole document: it is reset (frames, boxes, behaviours, steps, follow numbers,
// texts, extras, named values), then the saved frames are stamped from their images, each kept
// to its own cell, with their boxes, the listed behaviours and the named values. An image that
// did not read leaves its frame empty.
void apply_document(Editor& ed, const EnemyFileData& data,
                    const std::vector<FrameImageRead>& images);
