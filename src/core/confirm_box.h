// The New and Quit confirmation boxes and the one-line notice of a failed save or open.
#pragma once

#include <string>
#include <vector>

#include "core/editor.h"

// The two confirmation boxes. Returns true when Yes was chosen.
constexpr int kNewBox = 0, kQuitBox = 1;
bool confirm_box(Editor& ed, int variant);
// A one-line notice in the confirm box style with an "OK" answer.
void message_box(Editor& ed, const char* text);
// A notice with its reason below it, broken at blanks into lines that fit (two at most; the
// rest is cut), in a box as wide as the screen's margins allow. Enter or Esc is its OK too.
void message_box(Editor& ed, const char* text, const std::string& reason);
// A notice with a path below it, broken after a '/' into the lines that fit (two at most; a
// longer path keeps its end).
void message_box_with_path(Editor& ed, const char* text, const std::string& path);
// A question in the confirm box style, broken at blanks into up to three lines, with Yes and
// No where the Quit box has them. True for Yes.
bool ask_yes_no(Editor& ed, const std::string& question);
// The same with the lines given (each cut to fit, three at most).
bool ask_yes_no_lines(Editor& ed, const std::vector<std::string>& lines);
