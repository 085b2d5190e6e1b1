#include "platform/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The browser's standard library has <charconv> for whole numbers only.
#if defined(__EMSCRIPTEN__)
#define DABWICK_FLOAT_CHARCONV 0
#else
#define DABWICK_FLOAT_CHARCONV 1
#endif

namespace {

constexpr int kMostFloatDigits = 9;  // enough digits for any float to read back exactly

// The decimal digits (no point, no sign) and exponent of a positive finite value written with
// `count` significant digits, correctly rounded.
struct Decimal {
  std::string digits;
  int exponent = 0;  // of the first digit
};

Decimal decimal_of(double value, int count) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, value);
  Decimal d;
  for (const char* c = buffer; *c != 'e'; ++c)
    if (*c != '.') d.digits += *c;
  d.exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  return d;
}

std::string scientific(const Decimal& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  return text + exponent;
}

std::string fixed(const Decimal& d) {
  const int size = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(-d.exponent - 1, '0') + d.digits;
  if (d.exponent + 1 >= size) return d.digits + std::string(d.exponent + 1 - size, '0');
  return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

float read_back(const Decimal& d) { return std::strtof(scientific(d).c_str(), nullptr); }

// The neighbour of `d` one unit in its last digit up or down; false when it has no neighbour of
// the same length.
bool step(Decimal& d, int direction) {
  std::string& s = d.digits;
  int i = static_cast<int>(s.size()) - 1;
  if (direction > 0) {
    while (i >= 0 && s[i] == '9') s[i--] = '0';
    if (i < 0) return false;
    ++s[i];
  } else {
    while (i >= 0 && s[i] == '0') s[i--] = '9';
    if (i < 0 || (i == 0 && s[0] == '1' && s.size() > 1)) return false;
    --s[i];
  }
  return true;
}

// The fewest significant digits that read back as `value` (positive, finite), nearest first.
Decimal shortest(float value) {
  for (int count = 1; count < kMostFloatDigits; ++count) {
    const Decimal nearest = decimal_of(value, count);
    if (read_back(nearest) == value) return nearest;
    // Just above a power of two the values below lie closer together than those above, so a
    // neighbour of the nearest may read back where the nearest itself does not.
    for (int direction : {-1, 1}) {
      Decimal other = nearest;
      if (step(other, direction) && read_back(other) == value) return other;
    }
  }
  return decimal_of(value, kMostFloatDigits);
}

std::string shortest_text(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  Decimal d = shortest(std::fabs(value));
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  const std::string f = fixed(d), s = scientific(d);
  if (f.size() > s.size()) return sign + s;
  // A whole number whose shortest digits end before its units is written out exactly, which
  // takes as many characters as padding the digits with zeros.
  if (d.exponent + 1 > static_cast<int>(d.digits.size())) {
    char exact[48];
    std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(std::fabs(value)));
    return sign + exact;
  }
  return sign + f;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool starts_with_word(const char* first, const char* last, const char* word) {
  const size_t n = std::strlen(word);
  if (static_cast<size_t>(last - first) < n) return false;
  for (size_t i = 0; i < n; ++i)
    if ((first[i] | 0x20) != word[i]) return false;
  return true;
}

// The end of the longest prefix in the general format: -? (digits [. digits] | . digits)
// [e [+-] digits], or inf, infinity, nan, nan(chars); `first` when there is none. Sets
// `nonzero` when a mantissa digit other than 0 was seen.
const char* general_end(const char* first, const char* last, bool& nonzero, bool& special) {
  const char* p = first;
  nonzero = special = false;
  if (p < last && *p == '-') ++p;
  if (starts_with_word(p, last, "infinity")) return special = true, p + 8;
  if (starts_with_word(p, last, "inf")) return special = true, p + 3;
  if (starts_with_word(p, last, "nan")) {
    special = true;
    const char* q = p + 3;
    if (q < last && *q == '(') {
      const char* r = q + 1;
      while (r < last && (is_digit(*r) || ((*r | 0x20) >= 'a' && (*r | 0x20) <= 'z') || *r == '_'))
        ++r;
      if (r < last && *r == ')') return r + 1;
    }
    return q;
  }
  int digits = 0;
  for (; p < last && is_digit(*p); ++p, ++digits) nonzero |= *p != '0';
  if (p < last && *p == '.') {
    ++p;
    for (; p < last && is_digit(*p); ++p, ++digits) nonzero |= *p != '0';
  }
  if (digits == 0) return first;
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && is_digit(*q)) {
      while (q < last && is_digit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

template <typename Number>
std::from_chars_result read_general(const char* first, const char* last, Number& value) {
  bool nonzero = false, special = false;
  const char* end = general_end(first, last, nonzero, special);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  Number parsed;
  if constexpr (sizeof(Number) == sizeof(float))
    parsed = std::strtof(text.c_str(), nullptr);
  else
    parsed = std::strtod(text.c_str(), nullptr);
  // Too large comes back infinite, too small zero: the value is left as it was.
  if (!special && (std::isinf(parsed) || (parsed == 0 && nonzero)))
    return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace

std::to_chars_result fallback_float_to_chars(char* first, char* last, float value) {
  const std::string text = shortest_text(value);
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

std::from_chars_result fallback_float_from_chars(const char* first, const char* last,
                                                 float& value) {
  return read_general(first, last, value);
}

std::from_chars_result fallback_float_from_chars(const char* first, const char* last,
                                                 double& value) {
  return read_general(first, last, value);
}

unsigned float_bits(float value) {
  static_assert(sizeof(unsigned) == sizeof(float));
  unsigned bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

#if DABWICK_FLOAT_CHARCONV
std::to_chars_result float_to_chars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}
std::from_chars_result float_from_chars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result float_from_chars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#else
std::to_chars_result float_to_chars(char* first, char* last, float value) {
  return fallback_float_to_chars(first, last, value);
}
std::from_chars_result float_from_chars(const char* first, const char* last, float& value) {
  return fallback_float_from_chars(first, last, value);
}
std::from_chars_result float_from_chars(const char* first, const char* last, double& value) {
  return fallback_float_from_chars(first, last, value);
}
#endif
