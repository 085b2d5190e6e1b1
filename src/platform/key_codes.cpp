// Keyboard keys by USB usage number (the numbering SDL's scancodes follow) as PC set-1 make
// codes, the numbering of the editor's key table. Extended keys (E0 prefix) take their base
// code, so both Ctrl keys are 29, both Alt keys 56 and the cursor keys 72, 75, 77 and 80.
#include <array>

#include "platform/backends.h"

namespace {

struct KeyPair {
  int usb;
  int pc;
};

// The table reads by key groups.
// clang-format off
constexpr KeyPair kKeys[] = {
    // Letters a..z (usage 4..29).
    {4, 30}, {5, 48}, {6, 46}, {7, 32}, {8, 18}, {9, 33}, {10, 34}, {11, 35}, {12, 23},
    {13, 36}, {14, 37}, {15, 38}, {16, 50}, {17, 49}, {18, 24}, {19, 25}, {20, 16}, {21, 19},
    {22, 31}, {23, 20}, {24, 22}, {25, 47}, {26, 17}, {27, 45}, {28, 21}, {29, 44},
    // Digits 1..9, 0.
    {30, 2}, {31, 3}, {32, 4}, {33, 5}, {34, 6}, {35, 7}, {36, 8}, {37, 9}, {38, 10}, {39, 11},
    {40, 28},  // Enter
    {41, 1},   // Esc
    {42, 14},  // Backspace
    {43, 15},  // Tab
    {44, 57},  // Space
    {45, 12}, {46, 13}, {47, 26}, {48, 27},  // - = [ ]
    {49, 43}, {50, 43},                      // \ and the ISO key beside Enter
    {51, 39}, {52, 40}, {53, 41},            // ; ' `
    {54, 51}, {55, 52}, {56, 53},            // , . /
    {57, 58},                                // Caps Lock
    // F1..F10, F11, F12.
    {58, 59}, {59, 60}, {60, 61}, {61, 62}, {62, 63}, {63, 64}, {64, 65}, {65, 66}, {66, 67},
    {67, 68}, {68, 87}, {69, 88},
    {70, 55},  // Print Screen (E0 37)
    {71, 70},  // Scroll Lock
    // Insert, Home, Page Up, Delete, End, Page Down (E0 52 ...).
    {73, 82}, {74, 71}, {75, 73}, {76, 83}, {77, 79}, {78, 81},
    // Cursor right, left, down, up.
    {79, 77}, {80, 75}, {81, 80}, {82, 72},
    {83, 69},  // Num Lock
    // Keypad / * - + Enter.
    {84, 53}, {85, 55}, {86, 74}, {87, 78}, {88, 28},
    // Keypad 1..9, 0, point.
    {89, 79}, {90, 80}, {91, 81}, {92, 75}, {93, 76}, {94, 77}, {95, 71}, {96, 72}, {97, 73},
    {98, 82}, {99, 83},
    {100, 86},  // the ISO key beside left Shift
    {101, 93},  // Application (E0 5D)
    {103, 89},  // keypad =
    // F13..F24.
    {104, 100}, {105, 101}, {106, 102}, {107, 103}, {108, 104}, {109, 105}, {110, 106},
    {111, 107}, {112, 108}, {113, 109}, {114, 110}, {115, 118},
    {133, 126},  // keypad comma
    // International keys: Ro, Katakana/Hiragana, Yen, Henkan, Muhenkan.
    {135, 115}, {136, 112}, {137, 125}, {138, 121}, {139, 123},
    {154, 84},  // SysRq
    // Left Ctrl, Shift, Alt, GUI; right Ctrl, Shift, Alt, GUI.
    {224, 29}, {225, 42}, {226, 56}, {227, 91}, {228, 29}, {229, 54}, {230, 56}, {231, 92},
};
// clang-format on

constexpr int kUsageCount = 232;

constexpr std::array<uint8_t, kUsageCount> make_table() {
  std::array<uint8_t, kUsageCount> table{};
  for (const KeyPair& k : kKeys) table[k.usb] = static_cast<uint8_t>(k.pc);
  return table;
}

constexpr std::array<uint8_t, kUsageCount> kTable = make_table();

}  // namespace

int pc_scan_code(int usb_usage) {
  if (usb_usage < 0 || usb_usage >= kUsageCount) return 0;
  return kTable[usb_usage];
}
