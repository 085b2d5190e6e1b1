// The menu bar: File, Edit and Effects drop down from the top right of the screen. The press
// on the bar only opens the menu; a second click chooses, so an item runs on the release over
// it and a release anywhere else closes the menu; the right button alone closes it at once.
#include "shell/menu.h"

#include <array>

#include "core/confirm_box.h"
#include "core/view.h"
#include "effects/blur.h"
#include "effects/rotate.h"
#include "files/document_commands.h"
#include "files/file_browser.h"
#include "gamedata/hit_boxes.h"
#include "gamedata/preferences.h"
#include "shell/canvas_view.h"
#include "shell/clipboard.h"
#include "shell/credits.h"
#include "shell/shut_down.h"
#include "shell/side_panels.h"
#include "tools/selection.h"

namespace {

constexpr int kBarLeft = 110, kBarRight = 319, kBarLine = 10;
constexpr int kTitleY = 1;

struct Rect {
  int x1, y1, x2, y2;
};

enum MenuId { kNoMenu = 0, kFileMenu = 1, kEditMenu = 2, kEffectsMenu = 3 };

struct MenuLayout {
  const char* title;
  int title_x;
  int band_lo, band_hi;  // pointer x on the bar that opens this menu
  Rect highlight;
  Rect box, inside;
  int item_x;
  int item_lo, item_hi;  // an item answers to a pointer x strictly between these
  std::array<const char*, 7> items;
  int item_count;
};

// clang-format off
constexpr std::array<MenuLayout, 3> kMenus{{
    {"File", 114, 110, 152, {111, 0, 153, 9}, {111, 11, 175, 63}, {112, 12, 174, 62},
     114, 112, 152, {"New", "Open", "Save", "Save As", "Quit"}, 5},
    {"Edit", 163, 153, 203, {154, 0, 201, 9}, {154, 11, 258, 83}, {155, 12, 257, 82},
     163, 155, 257, {"Credits", "Copy", "Paste Solid", "Paste Under", "Paste Over", "Hit Boxes",
                     "Preferences"}, 7},
    {"Effects", 212, 204, 259, {202, 0, 273, 9}, {202, 11, 315, 73}, {203, 12, 314, 72},
     212, 203, 314, {"Blur", "Sharpen", "Noise", "Rotate", "Scale", "Adjust Color"}, 6},
}};
// clang-format on

const MenuLayout& layout_of(int menu) { return kMenus[static_cast<size_t>(menu - 1)]; }

struct MenuState {
  int open = kNoMenu;
  bool pressed = false;  // a button has been seen down since the menu opened
  bool close = false;
};

bool released(const MenuState& m, const Editor& ed) {
  return m.pressed && ed.st.mouse_buttons == 0;
}

int item_row_y(int item) { return 4 + 10 * item; }

// The item under the pointer, 0 when there is none. Rows above the first item give 0 (the
// division truncates toward zero, so y 0..13 all fall on row 0).
int item_under_pointer(const Editor& ed, const MenuLayout& menu) {
  const int x = ed.st.pointer_x, y = ed.st.pointer_y;
  if (x <= menu.item_lo || x >= menu.item_hi) return 0;
  const int item = (y - 4) / 10;
  return item >= 1 && item <= menu.item_count ? item : 0;
}

void draw_open_menu(Editor& ed, int open) {
  GraphicsKit& gk = ed.gk;
  const MenuLayout& menu = layout_of(open);
  fill_rect(gk, kDialogLayer, kBarLeft, 0, kBarRight, kScreenHeight - 1, kColourEmpty);
  draw_rect(gk, kDialogLayer, menu.box.x1, menu.box.y1, menu.box.x2, menu.box.y2, kColourWhite);
  fill_rect(gk, kDialogLayer, menu.inside.x1, menu.inside.y1, menu.inside.x2, menu.inside.y2,
            kColourDialog);
  draw_line(gk, kDialogLayer, kBarLeft, kBarLine, kBarRight, kBarLine, kColourWhite);
  fill_rect(gk, kDialogLayer, menu.highlight.x1, menu.highlight.y1, menu.highlight.x2,
            menu.highlight.y2, kColourWhite);
  set_text_background_off(gk);
  for (int m = kFileMenu; m <= kEffectsMenu; ++m) {
    const MenuLayout& title = layout_of(m);
    draw_text(gk, kDialogLayer, title.title, title.title_x, kTitleY,
              m == open ? kColourDialog : kColourWhite);
  }
  for (int i = 1; i <= menu.item_count; ++i)
    draw_text(gk, kDialogLayer, menu.items[static_cast<size_t>(i - 1)], menu.item_x, item_row_y(i),
              kColourWhite);
}

void save_command(Editor& ed) {
  clear_layer(ed.gk, kDialogLayer);
  if (ed.document_name.empty()) {
    save_as_dialog(ed);
    return;
  }
  save_named(ed, ed.document_name, false);
}

void run_file_item(Editor& ed, int item) {
  switch (item) {
    case 1:
      if (confirm_box(ed, kNewBox)) {
        discard_selection(ed);
        document_reset(ed);
        redraw_canvas_view(ed);
        ed.document_name.clear();
        ed.document_hold.release();
        mark_saved(ed.history);
      }
      break;
    case 2: open_dialog(ed); break;
    case 3: save_command(ed); break;
    case 4: save_as_dialog(ed); break;
    case 5:
      // Nothing is saved and nothing is asked beyond the box.
      quit_requested(ed);
      break;
    default: break;
  }
}

void run_edit_item(Editor& ed, MenuState& m, int item) {
  switch (item) {
    case 1:
      show_credits(ed);
      // The key or button that left the credits is still down: it must not count as a click.
      m.pressed = false;
      break;
    case 2: copy_to_clipboard(ed); break;
    case 3: paste_solid(ed); break;
    case 4: paste_under(ed); break;
    case 5: paste_over(ed); break;
    case 6: hit_box_dialog(ed); break;
    case 7: preferences_dialog(ed); break;
    default: break;
  }
}

// Sharpen, Noise, Scale and Adjust Color only close the menu.
void run_effects_item(Editor& ed, int item) {
  if (item == 1) blur_dialog(ed);
  if (item == 4) rotate_dialog(ed);
}

void run_item(Editor& ed, MenuState& m, int item) {
  m.close = true;
  if (m.open == kFileMenu) run_file_item(ed, item);
  if (m.open == kEditMenu) run_edit_item(ed, m, item);
  if (m.open == kEffectsMenu) run_effects_item(ed, item);
}

void follow_the_bar(Editor& ed, MenuState& m) {
  if (ed.st.pointer_y >= kBarLine) return;
  // Between the bands (and beyond "Effects") the open menu stays as it is.
  for (int menu = kFileMenu; menu <= kEffectsMenu; ++menu) {
    const MenuLayout& l = layout_of(menu);
    if (ed.st.pointer_x >= l.band_lo && ed.st.pointer_x <= l.band_hi) m.open = menu;
  }
  if (released(m, ed)) m.close = true;
}

void menu_pass(Editor& ed, MenuState& m) {
  sample_pointer(ed);
  if (ed.st.mouse_buttons != 0) m.pressed = true;
  follow_the_bar(ed, m);
  if (m.open != kNoMenu) {
    draw_open_menu(ed, m.open);
    const MenuLayout& menu = layout_of(m.open);
    const int item = item_under_pointer(ed, menu);
    if (item != 0) {
      draw_text(ed.gk, kDialogLayer, menu.items[static_cast<size_t>(item - 1)], menu.item_x,
                item_row_y(item), kColourHighlight);
      if (released(m, ed)) run_item(ed, m, item);
    }
  }
  compose_dialog(ed);
  if (released(m, ed)) m.close = true;
}

}  // namespace

void draw_menu_bar(Editor& ed) {
  draw_line(ed.gk, kUiLayer, kBarLeft, kBarLine, kBarRight, kBarLine, kColourWhite);
  for (const MenuLayout& menu : kMenus)
    draw_text(ed.gk, kUiLayer, menu.title, menu.title_x, kTitleY, kColourWhite);
}

void run_menu(Editor& ed) {
  GraphicsKit& gk = ed.gk;
  clear_layer(gk, kDialogLayer);
  // The press that opened the menu must end before a click can choose.
  while (mouse_left_down(gk) != 0 || mouse_right_down(gk) != 0) wait_retrace(gk, 1);
  MenuState m;
  do {
    menu_pass(ed, m);
  } while (!m.close && ed.st.mouse_buttons != 2);
  // Clears the panel area of the UI page, and with it anything a dialog left there.
  draw_options_panel(ed);
}

void quit_requested(Editor& ed) {
  if (confirm_box(ed, kQuitBox)) shut_down(ed);
  close_requested(ed.gk);  // a second click on the close button meant this box
}

void run_menu_command(Editor& ed, MenuCommand command) {
  clear_layer(ed.gk, kDialogLayer);
  MenuState m;
  switch (command) {
    case MenuCommand::New: run_file_item(ed, 1); break;
    case MenuCommand::Open: run_file_item(ed, 2); break;
    case MenuCommand::Save: run_file_item(ed, 3); break;
    case MenuCommand::SaveAs: run_file_item(ed, 4); break;
    case MenuCommand::Quit: run_file_item(ed, 5); break;
    case MenuCommand::Copy: run_edit_item(ed, m, 2); break;
    case MenuCommand::PasteSolid: run_edit_item(ed, m, 3); break;
  }
  // As after the menu: the panel area loses what a dialog left there.
  draw_options_panel(ed);
}
