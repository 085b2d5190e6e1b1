// The zone codes of the main screen: which handler a left press latched (press_zone). The shell
// owns the table of their rectangles; the features that end or redirect a press use the codes.
#pragma once

constexpr int kZoneUsedUp = -1;  // the press is used up until every button is released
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
// There is no zone 16. Zones 17 to 24 are the behaviours panel's.
constexpr int kZoneStepField = 17;
constexpr int kZoneBehaviourRow = 18;
constexpr int kZoneNamedValue = 19;
constexpr int kZoneBehaviourUp = 20;
constexpr int kZoneBehaviourDown = 21;
constexpr int kZoneStepUp = 22;
constexpr int kZoneStepDown = 23;
constexpr int kZoneFollow = 24;
constexpr int kZoneToolStrip = 25;
constexpr int kZoneLineWidth = 26;
constexpr int kZoneBorderColour = 27;
constexpr int kZoneToggleFilled = 28;
constexpr int kZoneToggleBorder = 29;
constexpr int kZoneToggleClosed = 30;

constexpr bool is_behaviour_zone(int zone) { return zone >= kZoneStepField && zone <= kZoneFollow; }
