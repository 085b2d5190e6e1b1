// The commands of the "More" menu, in the order of its rows. Add a command by one row.
#include "shell/more_menu_entries.h"

#include <array>

#include "shell/key_list.h"

namespace {

// PC scan codes (set 1) of the rows' keys.
constexpr int kF1 = 59;

constexpr std::array kEntries{
    MoreEntry{"Keys", "F1", kF1, show_key_list},
};

}  // namespace

std::span<const MoreEntry> more_menu_entries() { return kEntries; }
