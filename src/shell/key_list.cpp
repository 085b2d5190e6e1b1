// The key list: the fixed keys of the editor from the table below, and the pages that show the
// list a page at a time.
#include "shell/key_list.h"

#include <algorithm>
#include <array>

#include "core/view.h"

namespace {

// The keys and buttons of the editor outside the "More" menu, the preview's own last: what each
// does, in at most 25 characters so that it fits beside the key.
constexpr std::array<std::array<const char*, 2>, 34> kEditorKeys{{
    {"Ctrl+N", "File New"},
    {"Ctrl+O", "File Open"},
    {"Ctrl+S", "File Save"},
    {"Ctrl+Shift+S", "File Save As"},
    {"Ctrl+Q", "File Quit"},
    {"Ctrl+C", "Edit Copy"},
    {"Ctrl+V", "Edit Paste Solid"},
    {"Ctrl+Z", "Undo"},
    {"Ctrl+Y", "Redo (also Ctrl+Shift+Z)"},
    {"PgUp PgDn", "Previous, next frame"},
    {"Home End", "First, last painted frame"},
    {"+ -", "Zoom in, out"},
    {"Wheel", "Zoom; scroll a list"},
    {"Arrows", "Move the frame a pixel"},
    {"F11", "Full screen (Alt+Enter)"},
    {"Alt+click", "Pick the colour (canvas)"},
    {"Alt", "Select: copy, do not cut"},
    {"Right button", "Cancel shape, zoom out"},
    {"Right on >", "Play all 42 frames"},
    {"Right button", "Close a menu"},
    {"Digits", "Type a number field"},
    {"Backspace", "Clear a field, a letter"},
    {"Enter", "Keep a field; OK"},
    {"Esc", "Drop a field; Cancel"},
    {"Space", "Preview: pause, go on"},
    {"Left Right", "Preview: step when paused"},
    {"B", "Preview: boxes or none"},
    {"E", "Preview: empty pixels"},
    {"+ - Wheel", "Preview: scale 2x, 1x"},
    {"Esc, right", "Preview: leave"},
    {"Shift+click", "Replace: in every frame"},
    {"Drag", "Sheet: move a frame"},
    {"Del Ins", "Sheet: frame at pointer"},
    {"Ctrl+D", "Sheet: copy at pointer"},
}};

constexpr int kBoxX1 = 4, kBoxY1 = 4, kBoxX2 = 315, kBoxY2 = 195;
constexpr int kKeyX = 10, kWhatX = 114, kTitleY = 9, kFirstLineY = 22, kLineHeight = 10;
constexpr int kLinesPerPage = 16;
constexpr int kFooterY = kBoxY2 - 12;
constexpr int kEsc = 1;

int page_count(const std::vector<KeyLine>& lines) {
  return std::max(1, (static_cast<int>(lines.size()) + kLinesPerPage - 1) / kLinesPerPage);
}

void draw_page(Editor& ed, const std::vector<KeyLine>& lines, int page) {
  GraphicsKit& gk = ed.gk;
  clear_layer(gk, kDialogLayer);
  draw_rect(gk, kDialogLayer, kBoxX1, kBoxY1, kBoxX2, kBoxY2, kColourWhite);
  fill_rect(gk, kDialogLayer, kBoxX1 + 1, kBoxY1 + 1, kBoxX2 - 1, kBoxY2 - 1, kColourDialog);
  set_text_background_off(gk);
  draw_text(gk, kDialogLayer, "Keys", kKeyX, kTitleY, kColourHighlight);
  const size_t first = static_cast<size_t>(page * kLinesPerPage);
  for (size_t i = first; i < lines.size() && i < first + kLinesPerPage; ++i) {
    const int y = kFirstLineY + kLineHeight * static_cast<int>(i - first);
    draw_text(gk, kDialogLayer, lines[i].key, kKeyX, y, kColourHighlight);
    draw_text(gk, kDialogLayer, lines[i].what, kWhatX, y, kColourWhite);
  }
  const int pages = page_count(lines);
  const std::string footer = "Page " + std::to_string(page + 1) + " of " + std::to_string(pages) +
                             (page + 1 < pages ? ": click for more" : ": click to close");
  draw_text(gk, kDialogLayer, footer, kKeyX, kFooterY, kColourWhite);
}

bool a_key_was_pressed(const GraphicsKit& gk) {
  for (int code = 1; code < 128; ++code)
    if (key_pressed(gk, code)) return true;
  return false;
}

}  // namespace

std::vector<KeyLine> editor_key_lines() {
  std::vector<KeyLine> lines;
  for (const auto& k : kEditorKeys) lines.push_back({k[0], k[1]});
  return lines;
}

void show_key_pages(Editor& ed, const std::vector<KeyLine>& lines) {
  const int pages = page_count(lines);
  int page = 0;
  int buttons_before = ed.st.mouse_buttons;
  draw_page(ed, lines, page);
  for (;;) {
    compose_dialog(ed);
    sample_pointer(ed);
    const int buttons = ed.st.mouse_buttons;
    const bool released = buttons == 0 && buttons_before != 0;
    const bool closes = (released && (buttons_before & 2) != 0) || key_pressed(ed.gk, kEsc);
    const bool next = !closes && ((released && buttons_before == 1) || a_key_was_pressed(ed.gk));
    buttons_before = buttons;
    if (closes || (next && page + 1 >= pages)) break;
    if (next) draw_page(ed, lines, ++page);
  }
  clear_layer(ed.gk, kDialogLayer);
}
