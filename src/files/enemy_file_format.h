// The enemy file's bytes: the numbers of a document written as number items on CR LF lines, and
// read back with every count and value checked, so that no file can push an index out of range.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/editor.h"

constexpr int kLastFrameIndex = kFrameCount - 1;    // 41
constexpr int kMaxBehaviours = kBehaviourRows - 1;  // 20
constexpr int kMaxSteps = kStepRows - 1;            // 30
constexpr int kNamedValueCount = kNameSlots - 1;    // 10
// Values the editor keeps as whole numbers but gives no tighter range (moves, follow numbers,
// named values): the game's 16-bit integers.
constexpr int kWordMin = -32768, kWordMax = 32767;

// Where a saved frame's pixels lie in its cell: the smallest rectangle holding them all.
struct FrameRect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct SavedFrame {
  FrameRect rect;
  std::array<BoxRecord, 4> boxes{};  // indexed like GameData::boxes (attack 1, 2, hit 1, 2)
};

struct StepRecord {
  int frame = -1, move_a = 0, move_b = 0;
};

struct BehaviourRecord {
  std::string text_a, text_b;
  std::array<float, 4> extra{};  // on file only when text_b is not empty
  std::vector<StepRecord> steps;
  std::array<int, 3> follow{};
};

// Everything the enemy file holds. The file's first line, F, is frames.size() - 1.
struct EnemyFileData {
  std::vector<SavedFrame> frames;                    // at most 42
  std::vector<BehaviourRecord> behaviours;           // at most 20
  std::array<int, kNamedValueCount> named_values{};  // named_values[1..10] of the editor
  int frame_delay = 0;  // written only; loading takes the speed from the settings file
};

std::vector<uint8_t> enemy_file_bytes(const EnemyFileData& data);

// The lines (1 = the first) on which items of a read file stand, for messages that point there.
struct EnemyFileLines {
  std::vector<int> frames;              // the line of each frame's image position
  std::vector<std::vector<int>> steps;  // [behaviour - 1][step - 1]: the line of each step
  std::vector<int> follows;             // [behaviour - 1]: the line of the follow numbers
};

struct EnemyFileRead {
  bool ok = false;
  EnemyFileData data;  // frame_delay is not read and stays 0
  std::string error;   // what is wrong and where, when not ok
  int error_line = 0;  // the line of the item that is wrong (the last line when the file ends
                       // early), when not ok
  EnemyFileLines lines;
  // The speed line after the named values, when it holds a whole number within 16 bits. Loading
  // does not use it (the speed comes from the settings file); exports show the enemy's own.
  std::optional<int> speed;
};

// Reads up to and including the named values; the speed line is only looked at (`speed`) and the
// zeros line is not read. What it accepts does not depend on either.
EnemyFileRead read_enemy_file(const std::vector<uint8_t>& bytes);
