// The enemy file's bytes: the numbers of a document written as number items on CR LF lines, and
// read back with every count and value checked, so that no file can push an index out of range.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/editor.h"

constexpr int kLastFrameIndex = kFrameCount - 1;    // 41
constexpr int kMaxBehaviours = kBehaviourRows - 1;  // 20
constexpr int kMaxSteps = kStepRows - 1;            // 30
constexpr int kNamedValueCount = kNameSlots - 1;    // 10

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

struct EnemyFileRead {
  bool ok = false;
  EnemyFileData data;  // frame_delay is not read and stays 0
  std::string error;   // what is wrong and where, when not ok
};

// Reads up to and including the named values; the speed line and the zeros line are not read.
EnemyFileRead read_enemy_file(const std::vector<uint8_t>& bytes);
