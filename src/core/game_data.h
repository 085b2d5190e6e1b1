// The enemy's game data beside its frames: the boxes of each frame, the behaviours with their
// steps and Follow numbers, and the named values.
#pragma once

#include <array>
#include <string>

constexpr int kFrameCount = 42;

// Bounds of the game data.
constexpr int kBehaviourRows = 21;  // rows 0..20, row 0 unused
constexpr int kStepRows = 31;       // steps 0..30, step 0 unused
constexpr int kFollowRows = 20;     // behaviour_follow has rows 0..19 only
constexpr int kNameSlots = 11;      // entries 1..10

// One hit or attack box of a frame: two unordered corners 0..99 and a value, 0 = not in use.
struct BoxRecord {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0, value = 0;
};
// Box numbering used by the dialog and the arrays: 0 attack 1, 1 attack 2, 2 hit 1, 3 hit 2.
constexpr int kAttackBox1 = 0, kAttackBox2 = 1, kHitBox1 = 2, kHitBox2 = 3;
using FrameBoxes = std::array<std::array<BoxRecord, kFrameCount>, 4>;

struct GameData {
  FrameBoxes boxes{};
  std::array<int, kBehaviourRows> behaviour_step_count{};
  std::array<std::array<int, kBehaviourRows>, kStepRows> step_frame{};  // [k][b], -1 unset
  std::array<std::array<int, kBehaviourRows>, kStepRows> step_move_a{};
  std::array<std::array<int, kBehaviourRows>, kStepRows> step_move_b{};
  std::array<std::string, kBehaviourRows> behaviour_text_a{}, behaviour_text_b{};
  std::array<std::array<float, kBehaviourRows>, 4> behaviour_extra{};  // [n][b]
  std::array<std::array<int, kFollowRows>, 3> behaviour_follow{};      // [n][b]
  // behaviour_follow has no row 20: a loaded file's follow numbers for behaviour 20 are kept
  // here so that saving writes them back unchanged.
  std::array<int, 3> follow_of_row_20{};
  std::array<std::string, kNameSlots> name_list{};
  std::array<int, kNameSlots> named_values{};
};

// True when both hold the same values; the extra numbers are compared bit for bit, so that a
// value that is not a number equals itself.
bool same_game_data(const GameData& a, const GameData& b);
