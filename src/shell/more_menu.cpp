// The "More" menu of the spare button, with the colours, rows and highlight of the menu bar's
// menus. Its box stands on the spare button's bottom edge, right of the button, as tall as its
// rows and as wide as its longest label and key.
#include "shell/more_menu.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/view.h"
#include "core/zones.h"
#include "shell/more_menu_entries.h"
#include "shell/side_panels.h"

namespace {

constexpr int kBoxLeft = 21, kBoxBottom = 195;  // right of the spare button, on its bottom edge
constexpr int kRowHeight = 10, kTextInset = 3;  // as the menu bar's menus lay out their items
constexpr int kGlyph = 8, kKeyGap = 2;          // glyph width; blanks between label and key
constexpr int kTopmost = 11;                    // the box stays below the menu bar's line
constexpr int kRightmost = 318;
constexpr int kTightestRow = 9;     // a glyph's height and a pixel between rows
constexpr int kMarkGap = 1;         // blanks between a label and its mark
constexpr const char* kMark = "*";  // after the label of a row whose aid is on

struct Box {
  int x1, y1, x2, y2;
};

int text_width(const char* text) { return kGlyph * static_cast<int>(std::strlen(text)); }

int row_count() { return static_cast<int>(more_menu_entries().size()); }

// Rows are 10 pixels high while they fit between the menu bar's line and the spare button's
// bottom edge; more rows than that share the height, down to 9 pixels each.
int row_height() {
  const int room = (kBoxBottom - kTopmost - 2) / std::max(1, row_count());
  return std::clamp(room, kTightestRow, kRowHeight);
}

// The row's label with its mark, for the view aid's state now.
std::string row_label(const Editor& ed, const MoreEntry& e) {
  return std::string(e.label) + (e.mark != nullptr ? e.mark(ed) : "");
}

// A row that shows a star while on keeps room for it after its label.
int label_width(const Editor& ed, const MoreEntry& e) {
  return text_width(row_label(ed, e).c_str()) + (e.on != nullptr ? (kMarkGap + 1) * kGlyph : 0);
}

Box menu_box(const Editor& ed) {
  int label = 0, key = 0;
  for (const MoreEntry& e : more_menu_entries()) {
    label = std::max(label, label_width(ed, e));
    key = std::max(key, text_width(e.key_text));
  }
  const int width = 2 * kTextInset + label + kKeyGap * kGlyph + key;
  return {kBoxLeft, std::max(kTopmost, kBoxBottom - (row_height() * row_count() + 2)),
          std::min(kRightmost, kBoxLeft + width), kBoxBottom};
}

int row_y(const Box& box, int row) { return box.y1 + kTextInset + row_height() * row; }

// The row under the pointer, or -1.
int row_under_pointer(const Editor& ed, const Box& box) {
  const int x = ed.st.pointer_x, y = ed.st.pointer_y - row_y(box, 0);
  if (x <= box.x1 || x >= box.x2 || y < 0) return -1;
  const int row = y / row_height();
  return row < row_count() ? row : -1;
}

void draw_row(Editor& ed, const Box& box, int row, int colour) {
  const MoreEntry& e = more_menu_entries()[static_cast<size_t>(row)];
  const std::string label = row_label(ed, e);
  draw_text(ed.gk, kDialogLayer, label, box.x1 + kTextInset, row_y(box, row), colour);
  if (e.on != nullptr && e.on(ed))
    draw_text(ed.gk, kDialogLayer, kMark,
              box.x1 + kTextInset + text_width(label.c_str()) + kMarkGap * kGlyph, row_y(box, row),
              colour);
  draw_text(ed.gk, kDialogLayer, e.key_text, box.x2 - kTextInset - text_width(e.key_text) + 1,
            row_y(box, row), colour);
}

void draw_menu(Editor& ed, const Box& box) {
  clear_layer(ed.gk, kDialogLayer);
  draw_rect(ed.gk, kDialogLayer, box.x1, box.y1, box.x2, box.y2, kColourWhite);
  fill_rect(ed.gk, kDialogLayer, box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1, kColourDialog);
  set_text_background_off(ed.gk);
  for (int row = 0; row < row_count(); ++row) draw_row(ed, box, row, kColourWhite);
}

}  // namespace

void run_more_menu(Editor& ed) {
  GraphicsKit& gk = ed.gk;
  // The press that opened the menu must end before a click can choose.
  while (mouse_left_down(gk) != 0 || mouse_right_down(gk) != 0) wait_retrace(gk, 1);
  const Box box = menu_box(ed);
  bool pressed = false;
  void (*chosen)(Editor&) = nullptr;
  for (;;) {
    sample_pointer(ed);
    if (ed.st.mouse_buttons != 0) pressed = true;
    draw_menu(ed, box);
    const int row = row_under_pointer(ed, box);
    if (row >= 0) draw_row(ed, box, row, kColourHighlight);
    compose_dialog(ed);
    const bool released = pressed && ed.st.mouse_buttons == 0;
    if (released && row >= 0) chosen = more_menu_entries()[static_cast<size_t>(row)].action;
    if (released || ed.st.mouse_buttons == 2) break;
  }
  clear_layer(gk, kDialogLayer);
  // The right button that closed the menu ends with it, so that it does not reach the play
  // button or the zoom tool below.
  while (ed.st.mouse_buttons != 0) {
    compose_dialog(ed);
    sample_pointer(ed);
  }
  // The command runs once the menu is gone, so a box it opens shows over the editor alone.
  if (chosen != nullptr) chosen(ed);
  // As after the menu bar: the panel area loses whatever a command's dialog left there.
  draw_options_panel(ed);
}

void more_menu_press(Editor& ed) {
  run_more_menu(ed);
  ed.press.press_zone = kZoneUsedUp;
}

bool run_more_menu_key(Editor& ed) {
  for (const MoreEntry& e : more_menu_entries()) {
    if (e.scan_code == 0 || !key_pressed(ed.gk, e.scan_code)) continue;
    e.action(ed);
    return true;
  }
  return false;
}
