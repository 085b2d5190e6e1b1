// The zone table of the main screen, in the order the rows are tested (zone 16 does not exist).
// Every bound is strict (lo < v < hi); "x <= 100" and
// "y >= 135" are written as open intervals with one more or one less, so one rule tests them all.
#include "shell/zone_table.h"

#include <array>

namespace {

constexpr int kAny = -1;  // no tool condition
// Held as plain ints so that they share one field with kAny.
constexpr int kBehaviours = static_cast<int>(Tool::Behaviours);
constexpr int kShapes = static_cast<int>(Tool::Shapes);
// These leave a side open, yet the test stays strict: a pointer coordinate or sub-tool number has
// to lie within -999 to 999 to match.
constexpr int kLow = -1000, kHigh = 1000;

struct ZoneRow {
  int zone;
  int tool;            // kAny or the tool that must be current
  // With whole numbers the pair 2, 4 admits sub-tool 3 alone, and 0, kHigh admits 1 and up.
  int sub_lo, sub_hi;  // sub_lo < sub_tool < sub_hi
  int x_lo, x_hi, y_lo, y_hi;
};

// Where rectangles overlap, the later row wins, so order matters: with the Behaviours tool, (310,
// 30) lies in both kZoneFollow and kZoneBehaviourUp, and the arrow gets it because its row comes
// after. Neighbours that share a bound leave that pixel to neither: x = 10 is outside both the
// mode and the spare button.
constexpr std::array<ZoneRow, 30> kZoneTable{{
    {kZoneCanvas, kAny, kLow, kHigh, kLow, 101, kLow, 101},
    {kZoneScrollDown, kAny, kLow, kHigh, 100, 109, 92, 100},
    {kZoneScrollRight, kAny, kLow, kHigh, 92, 100, 100, 109},
    {kZonePreviousFrame, kAny, kLow, kHigh, 0, 9, 111, 119},
    {kZoneNextFrame, kAny, kLow, kHigh, 18, 27, 111, 119},
    {kZonePlay, kAny, kLow, kHigh, 9, 18, 111, 119},
    {kZoneStop, kAny, kLow, kHigh, 27, 36, 111, 119},
    {kZoneSubTools, kAny, kLow, kHigh, kLow, 20, 135, 185},
    {kZoneModeButton, kAny, kLow, kHigh, kLow, 10, 185, 195},
    {kZoneSpareButton, kAny, kLow, kHigh, 10, 20, 185, 195},
    {kZoneScrollUp, kAny, kLow, kHigh, 100, 109, kLow, 8},
    {kZoneVerticalTrough, kAny, kLow, kHigh, 100, 109, 8, 92},
    {kZoneScrollLeft, kAny, kLow, kHigh, kLow, 8, 100, 109},
    {kZoneHorizontalTrough, kAny, kLow, kHigh, 8, 92, 100, 109},
    {kZonePalette, kAny, kLow, kHigh, 22, 86, 134, kHigh},
    {kZoneMenuRow, kAny, kLow, kHigh, 109, kHigh, kLow, 10},
    {kZoneStepField, kBehaviours, kLow, kHigh, 140, 220, 117, 196},
    {kZoneBehaviourRow, kBehaviours, kLow, kHigh, 140, 236, 25, 100},
    {kZoneNamedValue, kBehaviours, kLow, kHigh, 244, 319, 115, 196},
    {kZoneFollow, kBehaviours, kLow, kHigh, 235, 319, 25, 100},
    {kZoneBehaviourUp, kBehaviours, kLow, kHigh, 309, 319, 25, 35},
    {kZoneBehaviourDown, kBehaviours, kLow, kHigh, 309, 319, 90, 100},
    {kZoneStepUp, kBehaviours, kLow, kHigh, 230, 240, 117, 127},
    {kZoneStepDown, kBehaviours, kLow, kHigh, 230, 240, 186, 196},
    {kZoneToolStrip, kAny, kLow, kHigh, 111, 121, 12, 72},
    {kZoneLineWidth, kShapes, kLow, kHigh, 119, 169, 148, 199},
    {kZoneBorderColour, kShapes, 0, kHigh, 191, 256, 134, 199},
    {kZoneToggleFilled, kShapes, 0, kHigh, 160, 220, 80, 89},
    {kZoneToggleBorder, kShapes, 0, kHigh, 160, 220, 90, 99},
    {kZoneToggleClosed, kShapes, 2, 4, 160, 220, 100, 109},
}};

bool rect_holds(const ZoneRow& row, int x, int y) {
  return row.x_lo < x && x < row.x_hi && row.y_lo < y && y < row.y_hi;
}

bool row_holds(const ZoneRow& row, const EditorState& st) {
  if (row.tool != kAny && static_cast<int>(st.current_tool) != row.tool) return false;
  if (!(row.sub_lo < st.sub_tool && st.sub_tool < row.sub_hi)) return false;
  return rect_holds(row, st.pointer_x, st.pointer_y);
}

}  // namespace

int zone_under_pointer(const EditorState& st, int current) {
  // A pointer in a gap between zones keeps the caller's zone, as at (10, 190).
  int zone = current;
  for (const ZoneRow& row : kZoneTable) {
    if (!row_holds(row, st)) continue;
    // Leaves at once, dropping a match found by an earlier row.
    if (row.zone == kZoneMenuRow) return kZoneMenuRow;
    zone = row.zone;
  }
  return zone;
}

// The first row with this number decides, so a second rectangle given to the same zone would be
// found by zone_under_pointer but not here. A number without a row gives false.
bool pointer_in_zone_rect(int zone, int x, int y) {
  for (const ZoneRow& row : kZoneTable)
    if (row.zone == zone) return rect_holds(row, x, y);
  return false;
}
