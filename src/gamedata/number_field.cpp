// Number fields of two characters.
#include "gamedata/number_field.h"

std::string two_char_text(int n) {
  std::string text = std::to_string(n);
  if (text.size() == 1) text.insert(text.begin(), ' ');
  return text;
}

int field_number(const std::string& text) {
  bool negative = false, seen_digit = false;
  int value = 0;
  for (const char c : text) {
    // A minus counts only before the first digit, so "-5" reads -5 but "5-" reads 5.
    if (c == '-' && !seen_digit) {
      negative = true;
    } else if (c >= '0' && c <= '9' && value < 100000000) {
      // The bound on value lets at most 99999999 be multiplied, so the result stays within
      // 999999999; later digits are skipped.
      value = value * 10 + (c - '0');
      seen_digit = true;
    }
  }
  return negative ? -value : value;
}

std::string shift_digit_in(const std::string& text, int digit) {
  const char second = text.size() >= 2 ? text[1] : ' ';
  std::string shifted{second, static_cast<char>('0' + digit)};
  if (shifted[0] == '0') shifted[0] = ' ';
  return shifted;
}

int digit_of_scan_code(int scan_code) {
  if (scan_code < 2 || scan_code > 11) return -1;
  // Code 2 gives 1, and code 11 gives 10 % 10 = 0.
  return (scan_code - 1) % 10;
}
