// The editor's own file browser, in its Open and Save As variants: the enemy files of the
// current directory, the folders and drives, the path, and a name field typed into or filled by
// a click on a file. Each pass acts on the input, draws the dialog page and shows it over the
// UI page at the display's pace.
#include "files/file_browser.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/confirm_box.h"
#include "files/document_commands.h"
#include "platform/folder_state.h"

namespace {

// The lists keep what fits on the screens of the game's own tools; a fuller directory shows
// its first names.
constexpr int kFileCapacity = 500, kFolderCapacity = 100;
constexpr int kRows = 9;
constexpr int kEntryChars = 12;  // name, dot and extension
constexpr int kNameFieldChars = 28;
constexpr int kPathChars = 29;
constexpr int kRepeatPasses = 10;

enum Zone {
  kNoZone = 0,
  kOkZone = 1,
  kCancelZone = 2,
  kAllFilesZone = 3,
  kFolderListZone = 4,
  kFolderUpZone = 5,
  kFolderDownZone = 6,
  kFileListZone = 7,
  kFileUpZone = 8,
  kFileDownZone = 9,
};

struct Area {
  int zone, x1, y1, x2, y2;  // strict bounds: x1 < x < x2, y1 < y < y2
};
constexpr Area kZones[] = {
    {kOkZone, 163, 152, 212, 162},       {kCancelZone, 224, 152, 273, 162},
    {kAllFilesZone, 44, 152, 137, 162},  {kFolderListZone, 163, 62, 265, 135},
    {kFolderUpZone, 265, 62, 274, 71},   {kFolderDownZone, 265, 126, 274, 135},
    {kFileListZone, 45, 62, 143, 135},   {kFileUpZone, 146, 62, 154, 71},
    {kFileDownZone, 146, 126, 154, 135},
};

bool strictly_in(int x, int y, int x1, int y1, int x2, int y2) {
  return x1 < x && x < x2 && y1 < y && y < y2;
}

bool in_zone(int zone, int x, int y) {
  for (const Area& a : kZones)
    if (a.zone == zone) return strictly_in(x, y, a.x1, a.y1, a.x2, a.y2);
  return false;
}

// A later match wins, so the arrows take their corners of the lists.
int zone_under(int x, int y) {
  int zone = kNoZone;
  for (const Area& a : kZones)
    if (strictly_in(x, y, a.x1, a.y1, a.x2, a.y2)) zone = a.zone;
  return zone;
}

struct Line {
  int x1, y1, x2, y2;
};

// Where one of the two lists lies and how it is drawn.
struct ListLayout {
  int list_zone, up_zone, down_zone;
  int inside_x1, inside_x2;  // rows answer strictly between these
  int fill_x1, fill_x2;
  int text_x;
  Line up[2], down[2];
};
// clang-format off
constexpr ListLayout kFolderLayout{kFolderListZone, kFolderUpZone, kFolderDownZone,
                                   163, 265, 164, 260, 165,
                                   {{266, 67, 269, 64}, {269, 64, 272, 67}},
                                   {{266, 131, 269, 134}, {272, 131, 269, 134}}};
constexpr ListLayout kFileLayout{kFileListZone, kFileUpZone, kFileDownZone,
                                 45, 143, 46, 146, 47,
                                 {{148, 67, 151, 64}, {151, 64, 154, 67}},
                                 {{148, 131, 151, 134}, {151, 134, 154, 131}}};
// clang-format on

struct EntryList {
  std::vector<std::string> names;  // entry e is names[e - 1]
  int scroll = 0;                  // the first row shows entry scroll + 1
  int count() const { return static_cast<int>(names.size()); }
  // Rows past the end show nothing, like an entry without a name.
  std::string entry(int e) const { return e >= 1 && e <= count() ? names[e - 1] : std::string(); }
  bool can_scroll_up() const { return scroll > 0; }
  bool can_scroll_down() const { return count() - kRows > scroll; }
};

enum class Variant { open, save_as, choose };

struct Browser {
  Variant variant = Variant::open;
  std::string pattern = "*.kve";  // the files listed while All Files is off
  std::string chosen;             // the name a choose browser was confirmed with
  EntryList files, folders;
  int folder_names = 0;  // folder entries before the drive entries
  int all_files = 0;
  std::string name_field;
  int hot_zone = kNoZone;
  bool armed = false;
  int repeat_count = 0;
  bool done = false;
  int x = 0, y = 0;
  bool down = false, was_down = false;
};

// --- building ------------------------------------------------------------------------------

void read_file_list(Editor& ed, Browser& b) {
  b.files.names.clear();
  std::string name = find_file(ed.search, b.all_files == 1 ? "*.*" : b.pattern, kAttributeArchive);
  while (!name.empty() && b.files.count() < kFileCapacity) {
    b.files.names.push_back(name);
    name = find_file(ed.search, "", kAttributeArchive);
  }
}

// Drive B is never listed: on the machines the editor was made for it is the second name of
// the one floppy drive.
std::vector<std::string> drive_entries() {
  std::vector<std::string> drives;
  for (int d = 1; d <= drive_count() && static_cast<int>(drives.size()) < kFolderCapacity - 1; ++d)
    if (d != 2) drives.push_back(std::string("[") + static_cast<char>(64 + d) + ":]");
  return drives;
}

// Folders first, as the directory search returns them ("." and ".." included), then the drives.
// Room is kept for the drives so that a crowded directory never hides them.
void read_folder_list(Editor& ed, Browser& b) {
  const std::vector<std::string> drives = drive_entries();
  const int folder_room = kFolderCapacity - static_cast<int>(drives.size());
  std::vector<std::string>& names = b.folders.names;
  names.clear();
  std::string name = find_file(ed.search, "*", kAttributeDirectory);
  names.push_back(name);  // kept even when the search finds nothing
  while (!name.empty() && static_cast<int>(names.size()) < folder_room) {
    name = find_file(ed.search, "", kAttributeDirectory);
    if (!name.empty()) names.push_back(name);
  }
  b.folder_names = b.folders.count();
  names.insert(names.end(), drives.begin(), drives.end());
}

void draw_list_frame(GraphicsKit& gk, int x1, int y1, int x2, int y2) {
  draw_rect(gk, kDialogLayer, x1, y1, x2, y2, kColourWhite);
  draw_line(gk, kDialogLayer, x2 - 8, y1, x2 - 8, y2, kColourWhite);
  draw_line(gk, kDialogLayer, x2 - 8, y1 + 8, x2, y1 + 8, kColourWhite);
  draw_line(gk, kDialogLayer, x2 - 8, y2 - 8, x2, y2 - 8, kColourWhite);
  draw_line(gk, kDialogLayer, x2 - 7, y1 + 5, x2 - 4, y1 + 2, kColourWhite);
  draw_line(gk, kDialogLayer, x2 - 1, y1 + 5, x2 - 4, y1 + 2, kColourWhite);
  draw_line(gk, kDialogLayer, x2 - 7, y2 - 5, x2 - 4, y2 - 2, kColourWhite);
  draw_line(gk, kDialogLayer, x2 - 1, y2 - 5, x2 - 4, y2 - 2, kColourWhite);
}

// A deep path keeps its end, where the folder the user is in stands.
std::string shown_path() {
  if (current_folder_deleted()) return "(this folder was deleted)";
  std::string path = std::string(1, current_drive()) + ":\\" + current_directory();
  if (static_cast<int>(path.size()) > kPathChars)
    path = "..." + path.substr(path.size() - (kPathChars - 3));
  return path;
}

void draw_dialog_frame(GraphicsKit& gk) {
  clear_layer(gk, kDialogLayer);
  draw_rect(gk, kDialogLayer, 41, 40, 278, 164, kColourWhite);
  fill_rect(gk, kDialogLayer, 42, 41, 277, 163, kColourDialog);
  set_text_background_off(gk);
  draw_text(gk, kDialogLayer, "Files:", 45, 54, kColourWhite);
  draw_text(gk, kDialogLayer, "Drives/Paths:", 163, 54, kColourWhite);
  draw_list_frame(gk, 45, 62, 155, 136);
  draw_list_frame(gk, 163, 62, 273, 136);
  draw_rect(gk, kDialogLayer, 45, 140, 273, 149, kColourWhite);
  draw_rect(gk, kDialogLayer, 45, 153, 53, 161, kColourWhite);
  draw_rect(gk, kDialogLayer, 163, 152, 212, 162, kColourWhite);
  draw_rect(gk, kDialogLayer, 224, 152, 273, 162, kColourWhite);
}

// Every list change rebuilds the whole dialog from the disk, scroll steps included.
void rebuild(Editor& ed, Browser& b) {
  draw_dialog_frame(ed.gk);
  read_file_list(ed, b);
  read_folder_list(ed, b);
  draw_text(ed.gk, kDialogLayer, shown_path(), 45, 44, kColourWhite);
}

// --- acting --------------------------------------------------------------------------------

// The press-and-release rule of a zone: the press arms it while the pointer stays inside, and
// a release over it while armed acts (once: the zone is disarmed then).
bool released_over(Browser& b, bool inside) {
  if (b.down) {
    b.armed = inside;
    return false;
  }
  if (!b.armed) return false;
  b.armed = false;
  return inside;
}

bool scroll_step_due(Browser& b) {
  ++b.repeat_count;
  if (b.repeat_count < kRepeatPasses) return false;
  b.repeat_count = 0;
  return true;
}

void scroll_by(Editor& ed, Browser& b, EntryList& list, int step) {
  list.scroll += step;
  rebuild(ed, b);
}

// The row under the pointer inside a list, 0 when the pointer is outside the rows.
int row_under(const Browser& b, const ListLayout& l) {
  if (!(l.inside_x1 < b.x && b.x < l.inside_x2 && 62 < b.y && b.y < 134)) return 0;
  return (b.y - 54) / 8;
}

// Dragging out of a held list scrolls it towards the pointer, a step every ten passes. Both
// lists answer in the same band above and below, to the right of the file rows.
void drag_scroll(Editor& ed, Browser& b, EntryList& list) {
  if (!(143 < b.x && b.x < 285)) return;
  if (b.y < 63 && list.can_scroll_up()) {
    if (scroll_step_due(b)) scroll_by(ed, b, list, -1);
  } else if (b.y > 133 && b.down && list.can_scroll_down()) {
    if (scroll_step_due(b)) scroll_by(ed, b, list, 1);
  }
}

void press_arrow(Editor& ed, Browser& b, EntryList& list, int zone, int step) {
  const bool enabled = step < 0 ? list.can_scroll_up() : list.can_scroll_down();
  if (!in_zone(zone, b.x, b.y) || !enabled) return;
  if (!b.down) {
    b.repeat_count = kRepeatPasses - 1;  // so that a click scrolls at once
    return;
  }
  // A press that lands on an arrow without a pass of hovering still scrolls at once.
  if (!b.was_down) b.repeat_count = kRepeatPasses - 1;
  if (scroll_step_due(b)) scroll_by(ed, b, list, step);
}

// A file whose name on this system holds a "\" is listed as it is, but the editor's names take
// "\" to separate folders: opened by that name it would be another file, in another folder.
bool listed_with_backslash(const Browser& b) {
  return b.name_field.find('\\') != std::string::npos &&
         std::find(b.files.names.begin(), b.files.names.end(), b.name_field) != b.files.names.end();
}

void confirm(Editor& ed, Browser& b) {
  b.done = true;
  if (b.variant != Variant::save_as && listed_with_backslash(b)) {
    message_box(ed, "Could not open", "a \\ in the file's name");
  } else if (b.variant == Variant::choose) {
    b.chosen = b.name_field;
  } else if (b.variant == Variant::open) {
    open_named(ed, b.name_field);
  } else {
    save_named(ed, b.name_field, true);
  }
}

void pick_folder_row(Editor& ed, Browser& b, int row) {
  const int e = b.folders.scroll + row;
  const std::string entry = b.folders.entry(e);
  if (e > b.folder_names && entry.size() >= 2) {
    change_drive(entry[1]);
  } else if (!entry.empty()) {
    change_directory(entry);  // a folder that vanished leaves the directory as it was
  }
  b.folders.scroll = 0;
  b.files.scroll = 0;
  rebuild(ed, b);
}

void act_on_list(Editor& ed, Browser& b, EntryList& list, const ListLayout& l) {
  const int row = row_under(b, l);
  if (row == 0) {
    b.armed = false;
    drag_scroll(ed, b, list);
    return;
  }
  if (!released_over(b, true)) return;
  if (l.list_zone == kFolderListZone) {
    pick_folder_row(ed, b, row);
  } else if (b.variant != Variant::save_as) {
    b.name_field = list.entry(list.scroll + row);  // an empty row empties the field
    rebuild(ed, b);
  }
}

void act_on_zone(Editor& ed, Browser& b) {
  const bool inside = in_zone(b.hot_zone, b.x, b.y);
  switch (b.hot_zone) {
    case kOkZone:
      if (released_over(b, inside) && !b.name_field.empty()) confirm(ed, b);
      break;
    case kCancelZone:
      if (released_over(b, inside)) b.done = true;
      break;
    case kAllFilesZone:
      if (released_over(b, inside)) {
        b.all_files = 1 - b.all_files;
        rebuild(ed, b);
      }
      break;
    case kFolderListZone: act_on_list(ed, b, b.folders, kFolderLayout); break;
    case kFolderUpZone: press_arrow(ed, b, b.folders, kFolderUpZone, -1); break;
    case kFolderDownZone: press_arrow(ed, b, b.folders, kFolderDownZone, 1); break;
    case kFileListZone: act_on_list(ed, b, b.files, kFileLayout); break;
    case kFileUpZone: press_arrow(ed, b, b.files, kFileUpZone, -1); break;
    case kFileDownZone: press_arrow(ed, b, b.files, kFileDownZone, 1); break;
    default: break;
  }
}

bool allowed_in_name(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("~`!()-_+\\.").find(static_cast<char>(c)) != std::string_view::npos;
}

// One typed character per pass. The colon only follows a drive letter.
void take_typed_character(Editor& ed, Browser& b) {
  int c = next_typed_character(ed.gk);
  if (c < 0) return;
  if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  if (allowed_in_name(c)) {
    b.name_field += static_cast<char>(c);
  } else if (c == ':') {
    if (b.name_field.size() == 1) b.name_field += ':';
  } else if (c == 8) {
    if (!b.name_field.empty()) b.name_field.pop_back();
  } else if (c == 13) {
    if (!b.name_field.empty()) confirm(ed, b);
  } else if (c == 27) {
    b.done = true;
  }
}

// The mouse wheel over a list (its arrow column included) scrolls it a row a notch, as far as
// its arrows would; away from the user is towards the top.
void wheel_lists(Editor& ed, Browser& b) {
  const int notches = take_wheel(ed.gk);
  if (notches == 0) return;
  const bool files = 45 <= b.x && b.x <= 155 && 62 <= b.y && b.y <= 136;
  const bool folders = 163 <= b.x && b.x <= 273 && 62 <= b.y && b.y <= 136;
  if (!files && !folders) return;
  EntryList& list = files ? b.files : b.folders;
  const int before = list.scroll;
  for (int n = 0; n < std::abs(notches); ++n) {
    if (notches > 0 && list.can_scroll_up()) --list.scroll;
    if (notches < 0 && list.can_scroll_down()) ++list.scroll;
  }
  if (list.scroll != before) rebuild(ed, b);
}

// --- drawing -------------------------------------------------------------------------------

int colour_if(bool highlighted) { return highlighted ? kColourHighlight : kColourWhite; }

void draw_rows(Editor& ed, const Browser& b, const EntryList& list, const ListLayout& l) {
  GraphicsKit& gk = ed.gk;
  fill_rect(gk, kDialogLayer, l.fill_x1, 63, l.fill_x2, 135, kColourDialog);
  const int hot_row = b.hot_zone == l.list_zone ? row_under(b, l) : 0;
  for (int r = 1; r <= kRows; ++r) {
    // A longer name is kept whole in the list and clipped only here.
    const std::string text = list.entry(list.scroll + r).substr(0, kEntryChars);
    draw_text(gk, kDialogLayer, text, l.text_x, 8 * r + 56, colour_if(r == hot_row));
  }
}

void draw_arrow(GraphicsKit& gk, const Line (&lines)[2], int colour) {
  for (const Line& s : lines) draw_line(gk, kDialogLayer, s.x1, s.y1, s.x2, s.y2, colour);
}

void draw_arrows(Editor& ed, const Browser& b, const EntryList& list, const ListLayout& l) {
  const bool up_hot =
      b.hot_zone == l.up_zone && in_zone(l.up_zone, b.x, b.y) && list.can_scroll_up();
  const bool down_hot =
      b.hot_zone == l.down_zone && in_zone(l.down_zone, b.x, b.y) && list.can_scroll_down();
  draw_arrow(ed.gk, l.up, colour_if(up_hot));
  draw_arrow(ed.gk, l.down, colour_if(down_hot));
}

// A long name keeps its end in view, where the typing happens.
void draw_name_field(Editor& ed, const Browser& b) {
  fill_rect(ed.gk, kDialogLayer, 46, 141, 272, 148, kColourDialog);
  const std::string& name = b.name_field;
  const size_t shown = std::min(name.size(), static_cast<size_t>(kNameFieldChars));
  draw_text(ed.gk, kDialogLayer, name.substr(name.size() - shown), 46, 141, kColourWhite);
}

void draw_pass(Editor& ed, const Browser& b) {
  GraphicsKit& gk = ed.gk;
  // OK only lights up when there is a name to confirm.
  draw_text(gk, kDialogLayer, "  OK  ", 165, 154,
            colour_if(b.hot_zone == kOkZone && !b.name_field.empty()));
  draw_text(gk, kDialogLayer, "Cancel", 226, 154, colour_if(b.hot_zone == kCancelZone));
  const bool all_hot = b.hot_zone == kAllFilesZone;
  draw_text(gk, kDialogLayer, "All Files", 56, 154, colour_if(all_hot));
  // The mark stays drawn while off, in the dialog's own fill colour.
  draw_text(gk, kDialogLayer, "X", 46, 154, b.all_files == 0 ? kColourDialog : colour_if(all_hot));
  draw_rows(ed, b, b.folders, kFolderLayout);
  draw_arrows(ed, b, b.folders, kFolderLayout);
  draw_rows(ed, b, b.files, kFileLayout);
  draw_arrows(ed, b, b.files, kFileLayout);
  draw_name_field(ed, b);
}

void show(Editor& ed, const Browser& b) {
  GraphicsKit& gk = ed.gk;
  copy_layer(gk, kUiLayer, kComposeLayer);
  copy_layer_transparent(gk, kDialogLayer, kComposeLayer);
  stamp_block(gk, kComposeLayer, b.x, b.y, ed.bitmaps.pointer_images[0]);
  wait_retrace(gk, 1);
  copy_layer(gk, kComposeLayer, kScreenLayer);
}

// --- the loop ------------------------------------------------------------------------------

void sample(Editor& ed, Browser& b) {
  b.was_down = b.down;
  b.x = read_mouse_x(ed.gk);
  b.y = read_mouse_y(ed.gk);
  b.down = mouse_left_down(ed.gk) != 0;
  ed.st.pointer_x = b.x;
  ed.st.pointer_y = b.y;
}

// While the button is up the zone follows the pointer; while it is held it stays where the
// press began. A zone left behind takes its arming with it.
void latch_zone(Browser& b) {
  const int previous = b.hot_zone;
  if (!b.down) b.hot_zone = kNoZone;
  if (b.hot_zone == kNoZone) b.hot_zone = zone_under(b.x, b.y);
  if (b.hot_zone != previous) b.armed = false;
}

void run_browser(Editor& ed, Browser& b) {
  // Typed characters arrive as ordinary input only while the key handler is out.
  remove_key_handler(ed.gk);
  rebuild(ed, b);
  while (!b.done) {
    sample(ed, b);
    latch_zone(b);
    act_on_zone(ed, b);
    if (!b.done) wheel_lists(ed, b);
    // A confirmed dialog takes no more keys: an Enter typed with the OK click must not save
    // twice. Its page is left as the confirmation left it.
    if (!b.done) take_typed_character(ed, b);
    if (!b.done) draw_pass(ed, b);
    show(ed, b);
  }
  install_key_handler(ed.gk);
}

}  // namespace

void open_dialog(Editor& ed) {
  Browser b;
  run_browser(ed, b);
}

void save_as_dialog(Editor& ed) {
  Browser b;
  b.variant = Variant::save_as;
  run_browser(ed, b);
}

std::string choose_file_dialog(Editor& ed, const std::string& pattern) {
  Browser b;
  b.variant = Variant::choose;
  b.pattern = pattern;
  run_browser(ed, b);
  return b.chosen;
}
