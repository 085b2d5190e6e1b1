// The hot zones of the main screen: where a left press latches which handler.
#pragma once

#include "editor/editor.h"

// Zone codes latched in press_zone (there is no zone 16).
constexpr int kZoneUsedUp = -1;
constexpr int kZoneNone = 0;
constexpr int kZoneCanvas = 1;
constexpr int kZoneScrollDown = 2;
constexpr int kZoneScrollRight = 3;
constexpr int kZonePreviousFrame = 4;
constexpr int kZoneNextFrame = 5;
constexpr int kZonePlay = 6;
constexpr int kZoneStop = 7;
constexpr int kZoneSubTools = 8;
constexpr int kZoneModeButton = 9;
constexpr int kZoneSpareButton = 10;
constexpr int kZoneScrollUp = 11;
constexpr int kZoneVerticalTrough = 12;
constexpr int kZoneScrollLeft = 13;
constexpr int kZoneHorizontalTrough = 14;
constexpr int kZonePalette = 15;
constexpr int kZoneBehaviourFirst = 17;
constexpr int kZoneBehaviourLast = 24;
constexpr int kZoneToolStrip = 25;
constexpr int kZoneLineWidth = 26;
constexpr int kZoneBorderColour = 27;
constexpr int kZoneToggleFilled = 28;
constexpr int kZoneToggleBorder = 29;
constexpr int kZoneToggleClosed = 30;

// Tests every row of the zone table in order on the pointer as it stands and returns the last
// matching zone (or `current` when none matches). The menu row opens the menu at once and uses
// the press up: no row after it is tested.
int latch_zone(Editor& ed, int current);

// True while (x, y) lies in the rectangle of `zone` as the table gives it (tool conditions
// aside). The scroll arrows act only while the pointer stays on them.
bool pointer_in_zone_rect(int zone, int x, int y);
