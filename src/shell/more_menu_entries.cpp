// The commands of the "More" menu, in the order of its rows, and the key list that ends with
// them. Add a command by one row.
#include "shell/more_menu_entries.h"

#include <array>

#include "kit/flip.h"
#include "kit/reference_picture.h"
#include "kit/view_aid_commands.h"
#include "shell/frame_sheet.h"
#include "shell/timeline_keys.h"

namespace {

// PC scan codes (set 1) of the rows' keys.
constexpr int kKeyO = 24, kKeyE = 18, kKeyG = 34, kKeyH = 35, kKeyV = 47, kF1 = 59;
constexpr int kKeyX = 45, kKeyR = 19, kKeyM = 50, kF6 = 64;

const char* onion_mark(const Editor& ed) {
  switch (ed.view_aids.onion) {
    case OnionSkin::Off: return "";
    case OnionSkin::Previous: return ": back";
    case OnionSkin::PreviousAndNext: return ": both";
  }
  return "";
}
const char* empty_pixels_mark(const Editor& ed) { return ed.view_aids.show_empty ? ": on" : ""; }
const char* grid_mark(const Editor& ed) { return ed.view_aids.grid ? ": on" : ""; }

// The row's pick waits for the next press on the canvas; I held while clicking does the same.
void arm_pick(Editor& ed) { ed.hands.pick_armed = true; }

// The frame commands and the preview take their keys in shell/timeline_keys.cpp, which tells
// Ctrl and Shift apart, so their rows carry no scan code.
using enum TimelineCommand;
constexpr std::array kEntries{
    MoreEntry{"Onion skin", "O", kKeyO, cycle_onion_skin, onion_mark},
    MoreEntry{"Show empty pixels", "E", kKeyE, toggle_empty_pixels, empty_pixels_mark},
    MoreEntry{"Grid", "G", kKeyG, toggle_grid, grid_mark},
    MoreEntry{"Flip across", "H", kKeyH, flip_across},
    MoreEntry{"Flip up-down", "V", kKeyV, flip_up_down},
    MoreEntry{"Keys", "F1", kF1, show_key_list},
    MoreEntry{"Insert frame", "Insert", 0, timeline_command<InsertFrame>},
    MoreEntry{"Duplicate frame", "Ctrl+D", 0, timeline_command<DuplicateFrame>},
    MoreEntry{"Delete frame", "Delete", 0, timeline_command<DeleteFrame>},
    MoreEntry{"Move frame back", "Ctrl+PgUp", 0, timeline_command<MoveFrameBack>},
    MoreEntry{"Move frame on", "Ctrl+PgDn", 0, timeline_command<MoveFrameOn>},
    MoreEntry{"Copy boxes to next", "B", 0, timeline_command<CopyBoxesToNext>},
    MoreEntry{"Copy boxes to painted", "Shift+B", 0, timeline_command<CopyBoxesToPainted>},
    MoreEntry{"Preview", "F5", 0, timeline_command<Preview>},
    MoreEntry{"Frame sheet", "F6", kF6, run_frame_sheet},
    MoreEntry{"Boxes on canvas", "X", kKeyX, toggle_box_outlines, nullptr, box_outlines_on},
    MoreEntry{"Reference picture...", "", 0, choose_reference_picture},
    MoreEntry{"Show reference", "R", kKeyR, toggle_reference_picture, nullptr,
              reference_picture_on},
    MoreEntry{"Mirrored painting", "M", kKeyM, toggle_mirrored_painting, nullptr,
              mirrored_painting_on},
    MoreEntry{"Pick colour (hold I)", "I", 0, arm_pick},
};

}  // namespace

std::span<const MoreEntry> more_menu_entries() { return kEntries; }

std::vector<KeyLine> key_list_lines() {
  std::vector<KeyLine> lines = editor_key_lines();
  for (const MoreEntry& e : kEntries) lines.push_back({e.key_text, e.label});
  return lines;
}

void show_key_list(Editor& ed) { show_key_pages(ed, key_list_lines()); }
