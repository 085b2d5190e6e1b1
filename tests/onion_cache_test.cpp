// The onion skin's kept image of the neighbouring frames against a fresh reading of them: the
// whole program, headless, on random runs of brush strokes (some with keys pressed while the
// button is held), steps to other frames, frame moves and duplicates, flips and undo, each run
// ending in a stroke, whose redraws are the ones that may keep the image. The view must show
// the frame where it is painted, else the previous frame darkened, else the next one darkened.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/cells.h"
#include "core/view.h"
#include "kit_support.h"

namespace {

using namespace kit_support;

constexpr int kPageUp = 73, kKeyD = 32, kInsert = 82;
constexpr int kRuns = 40, kActions = 10;

// Empty where the first frame pixel differs from what a fresh reading of the frames gives.
std::string view_differs(const Editor& ed) {
  const int f = ed.st.current_frame;
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x) {
      int want = cell_pixel(ed, f, x, y);
      if (want == 0 && f > 0 && cell_pixel(ed, f - 1, x, y) != 0)
        want = ed.view_aids.darker[static_cast<size_t>(cell_pixel(ed, f - 1, x, y))];
      if (want == 0 && f + 1 < kFrameCount && cell_pixel(ed, f + 1, x, y) != 0)
        want = ed.view_aids.darker[static_cast<size_t>(cell_pixel(ed, f + 1, x, y))];
      if (ui(ed, x + 1, y + 1) != want)
        return "frame " + std::to_string(f) + " pixel (" + std::to_string(x) + ", " +
               std::to_string(y) + ") shows " + std::to_string(ui(ed, x + 1, y + 1)) + ", not " +
               std::to_string(want);
    }
  return "";
}

class OnionCache : public Kit {
 protected:
  std::mt19937 random{41};
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  std::string point() {
    return "mouse " + std::to_string(1 + below(100)) + " " + std::to_string(1 + below(100)) + "\n";
  }
  // A key pressed while a stroke is held: some change the frames beside the one painted.
  std::string held_key() {
    switch (below(5)) {
      case 0: return key(kPageDown);
      case 1: return ctrl(kPageDown);
      case 2: return ctrl(kKeyD);
      case 3: return key(kInsert);
      default: return ctrl(kKeyZ);
    }
  }
  // A held stroke over a few points; now and then a key goes down and up while it is held.
  std::string stroke() {
    std::string s = (below(2) == 0 ? "wait 1\n" : "") + point() + "down left\n";
    for (int n = below(6); n >= 0; --n) {
      s += point();
      if (below(3) == 0) s += held_key();
    }
    return s + "up left\n";
  }
  std::string action() {
    switch (below(9)) {
      case 0: return key(kPageDown);
      case 1: return key(kPageUp);
      case 2: return ctrl(kPageDown);  // the frame moved on: its neighbours change
      case 3: return ctrl(kPageUp);
      case 4: return below(2) == 0 ? ctrl(kKeyD) : key(kInsert);  // the next frame replaced
      case 5: return key(kKeyH);
      case 6: return key(kKeyV);
      case 7: return ctrl(kKeyZ);  // the neighbour an earlier step changed comes back
      default: return stroke();
    }
  }
};

TEST_F(OnionCache, TheKeptNeighboursMatchAFreshReadingAfterRandomEdits) {
  for (int f = 0; f < 6; ++f)
    for (int b = 0; b < 6; ++b) {
      const int x = below(80), y = below(80);
      paint(f, x, y, x + 5 + below(15), y + 5 + below(15), 16 + below(200));
    }
  save_enemy();
  for (int r = 0; r < kRuns; ++r) {
    std::string script = key(kPageDown) + key(kKeyO) + key(kKeyO) + "wait 1\n";
    for (int a = 0; a < kActions; ++a) script += action();
    script += stroke();
    auto ed = run(script);
    ASSERT_EQ(ed->view_aids.onion, OnionSkin::PreviousAndNext);
    EXPECT_EQ(view_differs(*ed), "") << "run " << r;
  }
}

// The palette is fixed for a run, but the kept image follows the darkening all the same: a new
// one reaches it at the next redraw, the brush's own included.
TEST_F(OnionCache, ANewDarkeningIsShownAtTheNextRedraw) {
  paint(0, 0, 0, 99, 99, 40);
  save_enemy();
  auto ed = run(key(kPageDown) + key(kKeyO) + "wait 1\n");
  ASSERT_EQ(view_differs(*ed), "");
  ed->view_aids.darker[40] = static_cast<uint8_t>(ed->view_aids.darker[40] == 7 ? 8 : 7);
  ed->view_aids.onion_image.brush_redraw = true;
  redraw_canvas_view(*ed);
  EXPECT_EQ(view_differs(*ed), "");
}

}  // namespace
