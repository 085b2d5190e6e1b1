/*
 * Compares two game data records by content and reports whether they match. Boxes are checked
 * first, one record at a time, then the behaviour tables, name list and named values, stopping at
 * the first difference. Neither record is changed.
 */
#include "core/game_data.h"

#include "platform/float_text.h"

namespace {

// A field added to `BoxRecord` must be added here too, or a change to it goes unnoticed.
bool same_box(const BoxRecord& a, const BoxRecord& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.value == b.value;
}

// Compares bit patterns instead of using ==, so 0 and -0 count as different.
bool same_extras(const GameData& a, const GameData& b) {
  for (size_t n = 0; n < a.behaviour_extra.size(); ++n)
    for (size_t r = 0; r < a.behaviour_extra[n].size(); ++r)
      if (float_bits(a.behaviour_extra[n][r]) != float_bits(b.behaviour_extra[n][r])) return false;
  return true;
}

}  // namespace

bool same_game_data(const GameData& a, const GameData& b) {
  for (size_t kind = 0; kind < a.boxes.size(); ++kind)
    for (size_t f = 0; f < a.boxes[kind].size(); ++f)
      if (!same_box(a.boxes[kind][f], b.boxes[kind][f])) return false;
  return a.behaviour_step_count == b.behaviour_step_count && a.step_frame == b.step_frame &&
         a.step_move_a == b.step_move_a && a.step_move_b == b.step_move_b &&
         a.behaviour_text_a == b.behaviour_text_a && a.behaviour_text_b == b.behaviour_text_b &&
         same_extras(a, b) && a.behaviour_follow == b.behaviour_follow &&
         a.follow_of_row_20 == b.follow_of_row_20 && a.name_list == b.name_list &&
         a.named_values == b.named_values;
}
