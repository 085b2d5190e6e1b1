// A left press on the main screen: the zone table picks the handler, or the menu row opens the
// menu there and then.
#include "shell/hot_zones.h"

#include "shell/menu.h"

int latch_zone(Editor& ed, int current) {
  const int zone = zone_under_pointer(ed.st, current);
  if (zone != kZoneMenuRow) return zone;
  // The press belongs to the menu. The menu and its dialogs end wherever their last click was,
  // often over the tool strip or an options panel, and that spot was never pressed.
  run_menu(ed);
  return kZoneUsedUp;
}
