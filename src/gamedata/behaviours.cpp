// The behaviours panel: the list of behaviours with their follow numbers, the steps of the
// current behaviour, the named values, their fields and the scroll arrows.
#include "gamedata/behaviours.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/dialog_controls.h"
#include "core/zones.h"
#include "gamedata/dialog_pass.h"
#include "gamedata/inline_field.h"
#include "gamedata/number_field.h"

namespace {

constexpr int kRowHighlight = 89;
constexpr int kVisibleBehaviours = 7, kVisibleSteps = 8;
// A new row is offered only while behaviour_follow has a row for it (rows 1..19) and a new step
// only while the step arrays reach it (steps 1..30), so the panel never reads or writes past
// them. A file may still bring in a counted row 20; it is shown and edited like the others.
constexpr int kLastNewRow = kFollowRows - 1;
constexpr int kLastStep = kStepRows - 1;
constexpr int kLastFrame = kFrameCount - 1;
constexpr int kFieldLimit = 20;  // follow numbers and named values are 0..19
constexpr int kArrowRepeat = 10;

// The counted rows, as far as the arrays hold them (a file could claim more).
int counted_rows(const Editor& ed) {
  return std::clamp(ed.st.behaviour_count, 0, kBehaviourRows - 1);
}

// The last row a press may select: the counted rows and the new row below them.
int last_selectable_row(const Editor& ed) {
  const int count = counted_rows(ed);
  return count < kLastNewRow ? count + 1 : count;
}

bool valid_row(int b) { return b >= 1 && b < kBehaviourRows; }

bool row_used(const GameData& d, int b) {
  return !d.behaviour_text_a[b].empty() || !d.behaviour_text_b[b].empty() ||
         d.step_frame[1][b] != -1;
}

// behaviour_follow has rows 0..19; a loaded behaviour 20 keeps its follow numbers aside.
int& follow_slot(GameData& d, int n, int b) {
  return b < kFollowRows ? d.behaviour_follow[n][b] : d.follow_of_row_20[n];
}

std::string follow_text(GameData& d, int b) {
  std::string text;
  for (int n = 0; n < 3; ++n) {
    const int v = follow_slot(d, n, b);
    if (n > 0) text += ",";
    text += v == 0 ? "--" : two_char_text(v);
  }
  return text;
}

std::string step_text(const GameData& d, int k, int c) {
  if (d.step_frame[k][c] == -1) return "--,--,--";
  return two_char_text(d.step_frame[k][c]) + "," + two_char_text(d.step_move_a[k][c]) + "," +
         two_char_text(d.step_move_b[k][c]);
}

void text(Editor& ed, const std::string& s, int x, int y) {
  // Transparent text, so the panel fill and the highlight bar show behind it whatever style
  // a dialog left in force.
  draw_text(ed.gk, kUiLayer, s, x, y, kColourWhite, 0);
}

void paint_behaviour_rows(Editor& ed) {
  GameData& d = ed.data;
  for (int p = 1; p <= kVisibleBehaviours; ++p) {
    const int b = p + ed.st.behaviour_list_scroll;
    if (!valid_row(b) || (b > ed.st.behaviour_count && b > kLastNewRow)) return;
    const int y = 10 * p + 18;
    if (b == ed.st.current_behaviour)
      fill_rect(ed.gk, kUiLayer, 141, 10 * p + 17, 310, 10 * p + 26, kRowHighlight);
    text(ed, std::to_string(b), 142, y);
    const auto& icons = ed.bitmaps.panel_state_icons;
    stamp_block(ed.gk, kUiLayer, 162, y, icons[d.behaviour_text_a[b].empty() ? 1 : 0]);
    stamp_block(ed.gk, kUiLayer, 172, y, icons[d.behaviour_text_b[b].empty() ? 3 : 2]);
    text(ed, follow_text(d, b), 236, y);
    if (b > ed.st.behaviour_count) {
      if (!row_used(d, b)) return;
      ++ed.st.behaviour_count;
    }
  }
}

void paint_steps(Editor& ed) {
  GameData& d = ed.data;
  const int c = ed.st.current_behaviour;
  if (!valid_row(c)) return;
  for (int p = 1; p <= kVisibleSteps; ++p) {
    const int k = p + ed.st.step_list_scroll;
    if (k < 1 || k > kLastStep) return;
    const int y = 10 * p + 107;
    text(ed, std::to_string(k), 142, y);
    text(ed, step_text(d, k, c), 162, y);
    if (k > d.behaviour_step_count[c]) {
      if (d.step_frame[k][c] == -1) return;
      ++d.behaviour_step_count[c];
    }
  }
}

void paint_named_values(Editor& ed) {
  draw_rect(ed.gk, kUiLayer, 244, 115, 319, 196, kColourWhite);
  const int names = std::clamp(ed.st.name_list_count, 0, kNameSlots - 1);
  for (int p = 1; p <= names; ++p) {
    text(ed, ed.data.name_list[p], 246, 10 * p + 107);
    text(ed, two_char_text(ed.data.named_values[p]), 301, 10 * p + 107);
  }
}

int step_count_of_current(const Editor& ed) {
  const int c = ed.st.current_behaviour;
  return valid_row(c) ? ed.data.behaviour_step_count[c] : 0;
}

// --- scroll arrows ----------------------------------------------------------------------------

struct ArrowArea {
  int zone, x1, y1, x2, y2;
};
constexpr ArrowArea kArrows[] = {
    {kZoneBehaviourUp, 309, 25, 319, 35},
    {kZoneBehaviourDown, 309, 90, 319, 100},
    {kZoneStepUp, 230, 117, 240, 127},
    {kZoneStepDown, 230, 186, 240, 196},
};

bool arrow_enabled(const Editor& ed, int zone) {
  switch (zone) {
    case kZoneBehaviourUp: return ed.st.behaviour_list_scroll > 0;
    case kZoneBehaviourDown: return ed.st.behaviour_list_scroll < ed.st.behaviour_count - 6;
    case kZoneStepUp: return ed.st.step_list_scroll > 0;
    default: return ed.st.step_list_scroll < step_count_of_current(ed) - 6;
  }
}

// All four arrows count on one counter: the first step comes after ten passes of holding, and
// a press released early leaves its count for the next press.
void arrow_press(Editor& ed, int zone) {
  const ArrowArea& a = kArrows[zone - kZoneBehaviourUp];
  if (!strictly_inside(ed.st.pointer_x, ed.st.pointer_y, a.x1, a.y1, a.x2, a.y2)) return;
  if (!arrow_enabled(ed, zone)) return;
  if (++ed.arrow_repeat < kArrowRepeat) return;
  ed.arrow_repeat = 0;
  const int step = zone == kZoneBehaviourUp || zone == kZoneStepUp ? -1 : 1;
  if (zone <= kZoneBehaviourDown) {
    ed.st.behaviour_list_scroll += step;
  } else {
    ed.st.step_list_scroll += step;
  }
  draw_behaviours_panel(ed);
}

// The list boxes with their arrow columns, where the wheel scrolls them.
constexpr ArrowArea kWheelLists[] = {
    {kZoneBehaviourUp, 140, 25, 319, 99},
    {kZoneStepUp, 140, 115, 238, 196},
};

// --- rows and fields --------------------------------------------------------------------------

int row_at(const Editor& ed, int y) { return (y - 15) / 10 + ed.st.behaviour_list_scroll; }

// The press follows the pointer while held. Dragged above the list it keeps the first shown
// row: the row "under" the pointer there is one the list does not show (0 or -1 unscrolled),
// which would leave no row highlighted, no steps to edit and Play without a behaviour.
void behaviour_row_press(Editor& ed) {
  const int b = std::max(row_at(ed, ed.st.pointer_y), ed.st.behaviour_list_scroll + 1);
  if (b > last_selectable_row(ed)) return;
  ed.st.current_behaviour = b;
  draw_behaviours_panel(ed);
}

// The field's edit ends the press: the next pass may latch the zone under the pointer again,
// so a click on another field commits this one and opens that one.
void finish_field(Editor& ed) {
  ed.press.press_zone = kZoneNone;
  draw_behaviours_panel(ed);
}

void follow_press(Editor& ed) {
  const int x = ed.st.pointer_x, y = ed.st.pointer_y;
  const int field = (235 < x && x < 252)   ? 1
                    : (259 < x && x < 276) ? 2
                    : (283 < x && x < 300) ? 3
                                           : 0;
  const int b = row_at(ed, y);
  if (b < 1 || b > std::max(last_selectable_row(ed), kLastNewRow)) return;
  ed.st.current_behaviour = b;
  draw_behaviours_panel(ed);
  if (field == 0 || b > last_selectable_row(ed)) return;
  const auto typed =
      edit_inline_field(ed, 24 * field + 211, 10 * ((y - 15) / 10) + 18, FieldTyping::shifting);
  if (typed && field_number(*typed) < kFieldLimit)
    follow_slot(ed.data, field - 1, b) = field_number(*typed);
  finish_field(ed);
}

void named_value_press(Editor& ed) {
  const int r = (ed.st.pointer_y - 105) / 10;
  // Every row of the box takes a value, named or not: the game reads all ten from the file.
  if (r < 1 || r > kNameSlots - 1) return;
  const auto typed = edit_inline_field(ed, 301, 10 * r + 107, FieldTyping::shifting);
  if (typed && field_number(*typed) < kFieldLimit) ed.data.named_values[r] = field_number(*typed);
  finish_field(ed);
}

void step_field_press(Editor& ed) {
  const int x = ed.st.pointer_x;
  const int field = (161 < x && x < 179)   ? 1
                    : (185 < x && x < 203) ? 2
                    : (209 < x && x < 229) ? 3
                                           : 0;
  const int row = (ed.st.pointer_y - 107) / 10;
  const int k = row + ed.st.step_list_scroll;
  const int c = ed.st.current_behaviour;
  if (field == 0 || !valid_row(c) || k < 1 || k > kLastStep) return;
  if (k > ed.data.behaviour_step_count[c] + 1) return;
  const FieldTyping typing = field == 1 ? FieldTyping::shifting : FieldTyping::signed_digit;
  const auto typed = edit_inline_field(ed, 24 * field + 138, 10 * row + 107, typing);
  if (typed) {
    const int v = field_number(*typed);
    GameData& d = ed.data;
    if (field == 1 && v <= kLastFrame) d.step_frame[k][c] = v;
    if (field == 2) d.step_move_a[k][c] = v;
    if (field == 3) d.step_move_b[k][c] = v;
  }
  finish_field(ed);
}

}  // namespace

void draw_behaviours_panel(Editor& ed) {
  fill_rect(ed.gk, kUiLayer, 130, 11, 319, 199, kColourDialog);
  text(ed, "Behaviors:  Follow:", 140, 15);
  set_stamp_transparent(ed.gk);
  paint_behaviour_rows(ed);
  draw_arrow_frame(ed, kUiLayer, 140, 25, 319, 99);
  text(ed, "Frame/Move:", 140, 105);
  paint_steps(ed);
  draw_arrow_frame(ed, kUiLayer, 140, 115, 238, 196);
  paint_named_values(ed);
}

void wheel_behaviour_lists(Editor& ed, int notches) {
  if (ed.st.current_tool != Tool::Behaviours || notches == 0) return;
  for (const ArrowArea& list : kWheelLists) {
    // Bounds included: the box's outline is part of the list.
    const int x = ed.st.pointer_x, y = ed.st.pointer_y;
    if (x < list.x1 || x > list.x2 || y < list.y1 || y > list.y2) continue;
    const int arrow = notches > 0 ? list.zone : list.zone + 1;  // the up arrow, or the down one
    int& scroll =
        list.zone == kZoneBehaviourUp ? ed.st.behaviour_list_scroll : ed.st.step_list_scroll;
    bool moved = false;
    for (int n = 0; n < std::abs(notches) && arrow_enabled(ed, arrow); ++n) {
      scroll += notches > 0 ? -1 : 1;
      moved = true;
    }
    if (moved) draw_behaviours_panel(ed);
  }
}

void behaviour_zone_press(Editor& ed, int zone) {
  if (ed.st.current_tool != Tool::Behaviours) return;
  switch (zone) {
    case kZoneStepField: step_field_press(ed); break;
    case kZoneBehaviourRow: behaviour_row_press(ed); break;
    case kZoneNamedValue: named_value_press(ed); break;
    case kZoneBehaviourUp:
    case kZoneBehaviourDown:
    case kZoneStepUp:
    case kZoneStepDown: arrow_press(ed, zone); break;
    case kZoneFollow: follow_press(ed); break;
    default: break;
  }
}
