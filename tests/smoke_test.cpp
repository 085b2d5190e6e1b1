/*
 * Checks the grid locate_frame uses, six cells to a layer, three across and two down: cell 45 is
 * on layer 45 / 6 + 4 = 11 at (0, 100).
 */
#include <gtest/gtest.h>

#include "core/cells.h"
#include "core/editor.h"

TEST(LocateFrame, CellGrid) {
  struct Case {
    int cell, layer, x, y;
  };
  const Case cases[] = {{5, 4, 200, 100}, {6, 5, 0, 0},   {41, 10, 200, 100},
                        {45, 11, 0, 100}, {48, 12, 0, 0}, {53, 12, 200, 100}};
  Editor ed;
  for (const Case& c : cases) {
    locate_frame(ed, c.cell);
    EXPECT_EQ(ed.st.cell_layer, c.layer) << c.cell;
    EXPECT_EQ(ed.st.cell_x, c.x) << c.cell;
    EXPECT_EQ(ed.st.cell_y, c.y) << c.cell;
  }
}
