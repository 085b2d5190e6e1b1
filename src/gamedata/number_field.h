// The two-character number fields of the hit box dialog and the behaviours panel: how a number
// is shown in one, how a typed digit enters it and what number a field reads.
#pragma once

#include <string>

// Decimal text of n with one blank put in front when it is a single character (" 5", "12").
std::string two_char_text(int n);
// The number a field reads: its decimal value with blanks ignored. Blanks alone and a lone
// sign read as 0.
int field_number(const std::string& text);
// A digit typed into a shifting field: the second character moves left, the digit comes in on
// the right, and a leading "0" becomes a blank (" 5" then 0 gives "50", then 7 gives " 7").
std::string shift_digit_in(const std::string& text, int digit);
// The digit of a digit-row key (scan codes 2..11 are the keys 1..9 and 0), or -1.
int digit_of_scan_code(int scan_code);
