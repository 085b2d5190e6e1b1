// The New and Quit confirmation boxes and the one-line notice that reports a failed save or
// open. Their answers are bare words with hot areas around them: a left press in an area arms
// that answer, and a release over it while armed chooses it. There is no key or right-button
// way out, so a stray key can never quit or clear the document.
#include "core/confirm_box.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/view.h"

namespace {

struct Answer {
  const char* text;
  int text_x, text_y;
  int x_lo, x_hi, y_lo, y_hi;  // hot area, bounds included
};

constexpr Answer kYes{"Yes", 107, 110, 104, 134, 108, 120};
constexpr Answer kNo{"No", 183, 110, 180, 203, 108, 120};
constexpr Answer kOk{"OK", 147, 110, 144, 166, 108, 120};

struct BoxLayout {
  int x1, y1, x2, y2;  // outline; the inside is filled one pixel in
  const char* line_1;
  int line_1_x, line_1_y;
  const char* line_2;
  int line_2_x, line_2_y;
};

constexpr std::array<BoxLayout, 2> kConfirmBoxes{{
    {65, 80, 245, 130, "Are you sure you want", 70, 87, "to start a new file?", 74, 97},
    {80, 80, 230, 130, "Are you sure", 107, 87, "you want to quit?", 87, 97},
}};

// The question and notice boxes whose text is given: as wide as the screen allows beside the
// margins, up to three lines, each centred.
constexpr int kWideLeft = 40, kWideRight = 280, kWideTop = 75, kWideBottom = 130;
constexpr int kLineChars = (kWideRight - kWideLeft - 8) / 8;
constexpr int kWideLines = 3;
constexpr int kFirstLineY = 80, kLineStep = 9;

bool over(const Answer& a, int x, int y) {
  return x >= a.x_lo && x <= a.x_hi && y >= a.y_lo && y <= a.y_hi;
}

void draw_box(Editor& ed, const BoxLayout& box) {
  GraphicsKit& gk = ed.gk;
  clear_layer(gk, kDialogLayer);
  draw_rect(gk, kDialogLayer, box.x1, box.y1, box.x2, box.y2, kColourWhite);
  fill_rect(gk, kDialogLayer, box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1, kColourDialog);
  draw_text(gk, kDialogLayer, box.line_1, box.line_1_x, box.line_1_y, kColourWhite);
  if (box.line_2 != nullptr)
    draw_text(gk, kDialogLayer, box.line_2, box.line_2_x, box.line_2_y, kColourWhite);
}

constexpr int kEscKey = 1, kEnterKey = 28;  // PC scan codes (set 1)

// Runs the box until an answer is chosen; returns its index. A notice (`keys_say_ok`) also takes
// a fresh press of Enter or Esc as its one answer: it asks nothing, so no key can do harm there.
size_t choose_answer(Editor& ed, std::span<const Answer> answers, bool keys_say_ok = false) {
  for (const Answer& a : answers)
    draw_text(ed.gk, kDialogLayer, a.text, a.text_x, a.text_y, kColourWhite);
  size_t armed = 0;  // 1 + the index of the armed answer, 0 for none
  for (;;) {
    sample_pointer(ed);
    compose_dialog(ed);
    if (keys_say_ok && (key_pressed(ed.gk, kEnterKey) || key_pressed(ed.gk, kEscKey))) {
      clear_layer(ed.gk, kDialogLayer);
      return 0;
    }
    const int x = ed.st.pointer_x, y = ed.st.pointer_y;
    const bool up = ed.st.mouse_buttons == 0;
    if (ed.st.mouse_buttons == 1 && armed == 0)
      for (size_t i = 0; i < answers.size(); ++i)
        if (over(answers[i], x, y)) armed = i + 1;
    for (size_t i = 0; i < answers.size(); ++i) {
      const Answer& a = answers[i];
      const bool inside = over(a, x, y);
      draw_text(ed.gk, kDialogLayer, a.text, a.text_x, a.text_y,
                inside ? kColourHighlight : kColourWhite);
      if (!up || armed != i + 1) continue;
      if (!inside) {
        armed = 0;  // pressed here, released elsewhere: nothing happens
        continue;
      }
      clear_layer(ed.gk, kDialogLayer);
      return i;
    }
  }
}

// Breaks `text` into lines at its blanks (a word longer than a line is cut), at most three.
std::vector<std::string> wrapped(const std::string& text) {
  std::vector<std::string> lines(1);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at).substr(0, kLineChars);
    at = end + 1;
    std::string& line = lines.back();
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= static_cast<size_t>(kLineChars)) {
      line += " " + word;
    } else {
      lines.push_back(word);
    }
  }
  if (lines.size() > kWideLines) lines.resize(kWideLines);
  return lines;
}

void draw_wide_box(Editor& ed, const std::vector<std::string>& lines) {
  GraphicsKit& gk = ed.gk;
  clear_layer(gk, kDialogLayer);
  draw_rect(gk, kDialogLayer, kWideLeft, kWideTop, kWideRight, kWideBottom, kColourWhite);
  fill_rect(gk, kDialogLayer, kWideLeft + 1, kWideTop + 1, kWideRight - 1, kWideBottom - 1,
            kColourDialog);
  const int centre = (kWideLeft + kWideRight) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int width = static_cast<int>(lines[i].size()) * 8;
    draw_text(gk, kDialogLayer, lines[i], centre - width / 2,
              kFirstLineY + kLineStep * static_cast<int>(i), kColourWhite);
  }
}

}  // namespace

bool ask_yes_no(Editor& ed, const std::string& question) {
  draw_wide_box(ed, wrapped(question));
  const std::array<Answer, 2> answers{kYes, kNo};
  return choose_answer(ed, answers) == 0;
}

bool ask_yes_no_lines(Editor& ed, const std::vector<std::string>& lines) {
  std::vector<std::string> cut;
  for (const std::string& line : lines)
    if (cut.size() < kWideLines) cut.push_back(line.substr(0, kLineChars));
  draw_wide_box(ed, cut);
  const std::array<Answer, 2> answers{kYes, kNo};
  return choose_answer(ed, answers) == 0;
}

void message_box(Editor& ed, const char* text, const std::string& reason) {
  std::vector<std::string> lines{text};
  for (const std::string& line : wrapped(reason)) lines.push_back(line);
  if (lines.size() > kWideLines) lines.resize(kWideLines);
  draw_wide_box(ed, lines);
  const std::array<Answer, 1> answers{kOk};
  choose_answer(ed, answers, true);
}

namespace {

// The pieces of `path`, each ending after a '/' (the last at the path's end).
std::vector<std::string> path_pieces(const std::string& path) {
  std::vector<std::string> pieces;
  for (size_t at = 0; at < path.size();) {
    const size_t slash = path.find('/', at);
    const size_t end = slash == std::string::npos ? path.size() : slash + 1;
    pieces.push_back(path.substr(at, end - at));
    at = end;
  }
  return pieces;
}

// The pieces in lines of the wide box, each filled greedily, from the first piece or the last.
std::vector<std::string> laid_in_lines(const std::vector<std::string>& pieces, bool from_end) {
  std::vector<std::string> lines{""};
  for (size_t k = 0; k < pieces.size(); ++k) {
    const std::string& piece = pieces[from_end ? pieces.size() - 1 - k : k];
    std::string* line = &lines.back();
    if (!line->empty() && line->size() + piece.size() > static_cast<size_t>(kLineChars))
      line = &lines.emplace_back();
    line->insert(from_end ? 0 : line->size(), piece);
  }
  if (from_end) std::reverse(lines.begin(), lines.end());
  return lines;
}

// A path in at most two lines of the wide box, broken after a '/'. One too long for them keeps
// its end (the enemies' own folder) after "...", and so does a piece longer than a line.
std::vector<std::string> path_lines(const std::string& path) {
  constexpr size_t kPathLines = kWideLines - 1;
  const std::vector<std::string> pieces = path_pieces(path);
  std::vector<std::string> lines = laid_in_lines(pieces, false);
  if (lines.size() > kPathLines) {
    lines = laid_in_lines(pieces, true);
    lines.erase(lines.begin(), lines.end() - kPathLines);
    lines.front().insert(0, "...");
  }
  for (std::string& line : lines)
    if (line.size() > static_cast<size_t>(kLineChars))
      line = "..." + line.substr(line.size() - (kLineChars - 3));
  return lines;
}

}  // namespace

void message_box_with_path(Editor& ed, const char* text, const std::string& path) {
  std::vector<std::string> lines{text};
  for (const std::string& line : path_lines(path)) lines.push_back(line);
  draw_wide_box(ed, lines);
  const std::array<Answer, 1> answers{kOk};
  choose_answer(ed, answers);
}

bool confirm_box(Editor& ed, int variant) {
  draw_box(ed, kConfirmBoxes[variant == kNewBox ? 0 : 1]);
  const std::array<Answer, 2> answers{kYes, kNo};
  if (choose_answer(ed, answers) == 0) return true;
  ed.st.mouse_buttons = 2;  // No ends the menu loop too
  return false;
}

void message_box(Editor& ed, const char* text) {
  // The line stands centred in the box, 8 pixels to a character.
  const int width = static_cast<int>(std::char_traits<char>::length(text)) * 8;
  draw_box(ed, BoxLayout{80, 80, 230, 130, text, 155 - width / 2, 92, nullptr, 0, 0});
  const std::array<Answer, 1> answers{kOk};
  choose_answer(ed, answers);
}
