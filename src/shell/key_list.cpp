// The key list: the keys of the editor from the key table (shell/key_table.h), and the pages
// that show the list a page at a time.
#include "shell/key_list.h"

#include <algorithm>
#include <array>

#include "core/view.h"
#include "shell/key_table.h"

namespace {

constexpr int kBoxX1 = 4, kBoxY1 = 4, kBoxX2 = 315, kBoxY2 = 195;
// Sixteen lines from y = 22 start no lower than y = 172, which keeps them clear of the footer at
// 183.
constexpr int kKeyX = 10, kWhatX = 114, kTitleY = 9, kFirstLineY = 22, kLineHeight = 10;
constexpr int kLinesPerPage = 16;
constexpr int kFooterY = kBoxY2 - 12;
constexpr int kEsc = 1;

int page_count(const std::vector<KeyLine>& lines) {
  // Rounds up, so 17 lines need two pages; an empty list still gets one page, with just the title
  // and footer.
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

// Esc is among these codes too, so the caller has to test for closing first.
bool a_key_was_pressed(const GraphicsKit& gk) {
  for (int code = 1; code < 128; ++code)
    if (key_pressed(gk, code)) return true;
  return false;
}

}  // namespace

std::vector<KeyLine> editor_key_lines() {
  std::vector<KeyLine> lines;
  // Keeps the table's order and leaves out the rows marked for the More menu.
  for (const KeyRow& k : kKeyRows)
    if (!k.in_more_menu) lines.push_back({k.key_text, k.what});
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
    // A click counts once all buttons are up, judged by what was held on the pass before.
    const bool released = buttons == 0 && buttons_before != 0;
    // A release that included the right button closes, even if the left was held with it.
    const bool closes = (released && (buttons_before & 2) != 0) || key_pressed(ed.gk, kEsc);
    const bool next = !closes && ((released && buttons_before == 1) || a_key_was_pressed(ed.gk));
    buttons_before = buttons;
    // Going on from the last page ends the list as well, so page never passes pages - 1.
    if (closes || (next && page + 1 >= pages)) break;
    // The page is drawn only when it turns; the passes between show the same dialog layer again.
    if (next) draw_page(ed, lines, ++page);
  }
  clear_layer(ed.gk, kDialogLayer);
}
