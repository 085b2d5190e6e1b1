// The undo history's record: the enemy as it stood after the last recorded change (the
// baseline), and the changes, each kept as the rows and data it changed, before and after.
// shell/history.h holds what is done with it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_data.h"

constexpr int kCellBytes = 100 * 100;

// What an enemy holds besides its pixels: what Save writes of the editor's state.
struct EnemyData {
  GameData data;
  int behaviour_count = 0;
  int frame_delay = 5;
};

// Rows top .. top + before.size() / 100 - 1 of one frame, as they were and as they became.
struct FrameRows {
  int frame = 0;
  int top = 0;
  std::vector<uint8_t> before, after;
};

// A step holds only what it changed. The enemy data (some 13 KB) is kept only by steps that
// changed it, and shared: one step's data after is the next such step's data before.
struct HistoryStep {
  std::vector<FrameRows> frames;
  std::shared_ptr<const EnemyData> data_before, data_after;  // only when the data changed
  std::optional<std::string> name_before, name_after;        // New and Open rename the document
  size_t bytes = 0;  // what the step holds, for the memory budget
};

struct History {
  // The enemy as of the last recorded change (or the start, or the last undo or redo).
  std::vector<uint8_t> frames = std::vector<uint8_t>(kFrameCount * kCellBytes, 0);
  std::shared_ptr<const EnemyData> enemy = std::make_shared<const EnemyData>();
  std::string name;
  bool baseline_taken = false;

  std::deque<HistoryStep> steps;
  size_t position = 0;  // steps before it can be undone, those from it on redone
  size_t bytes = 0;
  size_t budget = 64u << 20;
  // The position whose state is on disk; none after the saved state was dropped or replaced.
  std::optional<size_t> saved_position = size_t{0};
  bool save_pending = false;   // a save or open happened: the state after the next check is saved
  bool maybe_changed = false;  // anything may have changed since the last check
  std::array<bool, kFrameCount> touched{};  // frames a canvas press may have changed since then
  bool unsaved = false;                     // what the window title shows
  // How long the undo or redo keys have been held; kKeysHeldOver while they were already down
  // when the main loop got them back (after a dialog, a field, a menu, Play or a press).
  int key_held_passes = 0;
  uint64_t changes = 0;  // counts every change recorded, undone or redone
  // Counts the passes whose input may have changed the enemy without a step yet (a held
  // stroke, a nudge, a floating selection), so the recovery copy can follow them.
  uint64_t edits = 0;
  int buttons_last_pass = 0;  // the mouse buttons as the last pass ended
};

constexpr int kKeysHeldOver = -1;

// The state on disk will be the one the next check finds (Save, Open and New call it).
inline void mark_saved(History& h) {
  h.save_pending = true;
  h.maybe_changed = true;
}
