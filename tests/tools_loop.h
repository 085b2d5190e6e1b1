// Shared by the drawing tool tests: an editor driven through the real main loop by a queue of
// input changes, and whole-cell comparisons that report the first pixel that differs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "shell/main_loop.h"
#include "support.h"

// Frame pixels of a work cell (42..53) or a frame, by the cell rule: layer n / 6 + 4, corner
// ((n mod 3) * 100, ((n / 3) mod 2) * 100).
inline int cell_px(const Editor& ed, int cell, int x, int y) {
  const int layer = cell / 6 + 4, cx = (cell % 3) * 100, cy = ((cell / 3) % 2) * 100;
  return ed.gk.layers[layer][(cy + y) * kScreenWidth + cx + x];
}

inline void set_cell_px(Editor& ed, int cell, int x, int y, int colour) {
  const int layer = cell / 6 + 4, cx = (cell % 3) * 100, cy = ((cell / 3) % 2) * 100;
  ed.gk.layers[layer][(cy + y) * kScreenWidth + cx + x] = static_cast<uint8_t>(colour);
}

using CellPicture = std::function<int(int x, int y)>;

// Empty string when every pixel of the cell is as `expected`; else the first difference.
inline std::string cell_differs(const Editor& ed, int cell, const CellPicture& expected) {
  int count = 0;
  std::ostringstream first;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const int got = cell_px(ed, cell, x, y), want = expected(x, y);
      if (got == want) continue;
      if (count++ == 0) first << "(" << x << ", " << y << ") is " << got << ", not " << want;
    }
  if (count == 0) return "";
  first << "; " << count << " pixels differ in cell " << cell;
  return first.str();
}

inline bool in_rect(int x, int y, int x1, int y1, int x2, int y2) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// A started editor whose input comes from a queue, run through the real main loop.
struct DrivenEditor {
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();
  QueueBackend q;

  DrivenEditor() { ed->gk.backend = &q; }

  void click(int x, int y) {
    q.mouse(x, y);
    q.left(true);
    q.left(false);
  }
  // Tool t from the tool strip, then sub-tool s from the grid's first column.
  void pick_tool(int t, int s) {
    click(116, 17 + 10 * t);
    click(5, 140 + 10 * s);
  }
  void then(std::function<void()> check) {
    q.changes.push_back([check](FrameInput&) { check(); });
  }
  // Runs the main loop until the queued input is used up.
  void run() {
    q.wait(2);
    run_until_used_up(*ed);
  }
};

class ToolsLoop : public ::testing::Test, protected DrivenEditor {};
