// The changed rectangles of the screen, and their palette lookup and scaling into the window.
#include "platform/screen_changes.h"

#include <algorithm>
#include <cstring>

namespace {

struct Run {
  int first, last;  // columns, inclusive
};

// The changed runs of row y, runs less than kJoinGap apart joined.
void changed_runs(const uint8_t* before, const uint8_t* now, std::vector<Run>& runs) {
  runs.clear();
  for (int x = 0; x < kScreenWidth; ++x) {
    if (before[x] == now[x]) continue;
    if (!runs.empty() && x - runs.back().last <= kJoinGap) {
      runs.back().last = x;
    } else {
      runs.push_back({x, x});
    }
  }
}

bool overlaps(const ScreenRect& r, const Run& run) {
  return run.first <= r.x + r.w - 1 + kJoinGap && run.last >= r.x - kJoinGap;
}

void widen_to(ScreenRect& r, const Run& run) {
  const int right = std::max(r.x + r.w - 1, run.last);
  r.x = std::min(r.x, run.first);
  r.w = right - r.x + 1;
}

ScreenRect bounding_box(const std::vector<ScreenRect>& rects) {
  int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
  for (const ScreenRect& r : rects) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.w - 1);
    bottom = std::max(bottom, r.y + r.h - 1);
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

std::vector<ScreenRect> changed_rects(const Layer& before, const Layer& now) {
  std::vector<ScreenRect> done, open, still_open;
  std::vector<Run> runs;
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* b = before.data() + y * kScreenWidth;
    const uint8_t* n = now.data() + y * kScreenWidth;
    if (std::memcmp(b, n, kScreenWidth) == 0) {
      runs.clear();
    } else {
      changed_runs(b, n, runs);
    }
    // Each run carries on the first open rectangle above it that it overlaps, or opens one;
    // rectangles that no run of this row carries on are done.
    still_open.clear();
    for (const Run& run : runs) {
      auto above = std::find_if(open.begin(), open.end(),
                                [&](const ScreenRect& r) { return overlaps(r, run); });
      auto here = std::find_if(still_open.begin(), still_open.end(),
                               [&](const ScreenRect& r) { return overlaps(r, run); });
      if (here != still_open.end()) {
        widen_to(*here, run);
      } else if (above != open.end()) {
        ScreenRect r = *above;
        open.erase(above);
        widen_to(r, run);
        ++r.h;
        still_open.push_back(r);
      } else {
        still_open.push_back({run.first, y, run.last - run.first + 1, 1});
      }
    }
    done.insert(done.end(), open.begin(), open.end());
    open.swap(still_open);
  }
  done.insert(done.end(), open.begin(), open.end());
  if (static_cast<int>(done.size()) > kMostChangedRects) return {bounding_box(done)};
  return done;
}

ScreenPlacement place_screen(int window_w, int window_h) {
  const int scale = std::max(1, std::min(window_w / kScreenWidth, window_h / kScreenHeight));
  return {scale, (window_w - kScreenWidth * scale) / 2, (window_h - kScreenHeight * scale) / 2};
}

void scale_into(const Layer& screen, const std::array<uint32_t, 256>& colours, ScreenRect r,
                ScreenPlacement placement, uint32_t* pixels, int pitch, int w, int h) {
  const int s = placement.scale;
  // The window pixels the rectangle covers, cut to the window.
  const int left = std::max(0, placement.x + r.x * s);
  const int right = std::min(w, placement.x + (r.x + r.w) * s);
  const int top = std::max(0, placement.y + r.y * s);
  const int bottom = std::min(h, placement.y + (r.y + r.h) * s);
  if (left >= right || top >= bottom) return;
  for (int wy = top; wy < bottom; ++wy) {
    uint32_t* out = pixels + static_cast<long>(wy) * pitch;
    // Every scale-th window row starts a new screen row; the rows between repeat it.
    if (wy > top && (wy - placement.y) % s != 0) {
      std::memcpy(out + left, out - pitch + left, sizeof(uint32_t) * (right - left));
      continue;
    }
    const uint8_t* row = screen.data() + ((wy - placement.y) / s) * kScreenWidth;
    for (int wx = left; wx < right; ++wx) out[wx] = colours[row[(wx - placement.x) / s]];
  }
}
