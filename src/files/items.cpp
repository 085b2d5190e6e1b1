// Number and text items as the game's own reader takes them apart: numbers are separated by
// blanks, commas and line ends; texts run to a comma or the line end.
#include "files/items.h"

#include <charconv>
#include <cmath>

#include "platform/float_text.h"

namespace {

bool is_blank(uint8_t c) { return c == ' '; }
bool is_line_end(uint8_t c) { return c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The run of a number item, checked against the forms the game writes and reads: an optional
// sign, digits with at most one point, an optional exponent (E or D). Returns the value, or
// nothing for text or a value too large for the type. Single-precision fields are read as such
// (not through a double), so that the shortest form written for a value reads back to it.
template <typename Number>
std::optional<Number> parse_number(std::string run) {
  size_t i = 0;
  if (i < run.size() && (run[i] == '+' || run[i] == '-')) ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < run.size(); ++i) {
    if (is_digit(run[i])) {
      ++digits;
    } else if (run[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < run.size()) {
    if (run[i] != 'e' && run[i] != 'E' && run[i] != 'd' && run[i] != 'D') return std::nullopt;
    run[i++] = 'e';
    if (i < run.size() && (run[i] == '+' || run[i] == '-')) ++i;
    size_t exponent_digits = 0;
    for (; i < run.size() && is_digit(run[i]); ++i) ++exponent_digits;
    if (exponent_digits == 0 || i != run.size()) return std::nullopt;
  }
  const size_t start = run[0] == '+' ? 1 : 0;
  Number value = 0;
  const auto result = float_from_chars(run.data() + start, run.data() + run.size(), value);
  if (result.ec != std::errc() || result.ptr != run.data() + run.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

template <typename Number>
std::optional<Number> read_number_item(const std::vector<uint8_t>& bytes, size_t& pos) {
  size_t p = pos;
  while (p < bytes.size() && (is_blank(bytes[p]) || is_line_end(bytes[p]))) ++p;
  if (p >= bytes.size()) return std::nullopt;
  const size_t start = p;
  while (p < bytes.size() && !is_blank(bytes[p]) && bytes[p] != ',' && !is_line_end(bytes[p])) ++p;
  const auto value = parse_number<Number>(std::string(bytes.begin() + start, bytes.begin() + p));
  if (!value) return std::nullopt;
  // The blanks after the item and one separator (a comma or a line end) belong to it, so that
  // a text item that follows starts on the next line.
  while (p < bytes.size() && is_blank(bytes[p])) ++p;
  if (p < bytes.size() && bytes[p] == ',') {
    ++p;
  } else if (p < bytes.size() && is_line_end(bytes[p])) {
    if (bytes[p] == '\r' && p + 1 < bytes.size() && bytes[p + 1] == '\n') ++p;
    ++p;
  }
  pos = p;
  return value;
}

}  // namespace

std::string number_item(double value) {
  if (!std::isfinite(value)) value = 0;
  const double magnitude = std::fabs(value);
  std::string digits;
  if (magnitude == std::floor(magnitude) && magnitude < 1e9) {
    digits = std::to_string(static_cast<long long>(magnitude));
  } else {
    // Every value the editor holds is single precision, so its shortest single-precision form
    // reads back to the same value.
    char buffer[32];
    const auto result =
        float_to_chars(buffer, buffer + sizeof buffer, static_cast<float>(magnitude));
    digits.assign(buffer, result.ptr);
  }
  return (value < 0 ? "-" : " ") + digits + " ";
}

bool ItemReader::at_end() const {
  size_t p = pos;
  while (p < bytes.size() && (is_blank(bytes[p]) || is_line_end(bytes[p]))) ++p;
  return p >= bytes.size();
}

std::optional<double> ItemReader::number() { return read_number_item<double>(bytes, pos); }
std::optional<float> ItemReader::single_number() { return read_number_item<float>(bytes, pos); }

std::optional<std::string> ItemReader::text() {
  size_t p = pos;
  if (p >= bytes.size()) return std::nullopt;
  while (p < bytes.size() && is_blank(bytes[p])) ++p;
  std::string item;
  if (p < bytes.size() && bytes[p] == '"') {
    // A quoted text may hold commas; it ends at the closing quote (or the line end if there is
    // none), and whatever follows the quote up to the separator is dropped.
    ++p;
    while (p < bytes.size() && bytes[p] != '"' && !is_line_end(bytes[p])) item += char(bytes[p++]);
    while (p < bytes.size() && bytes[p] != ',' && !is_line_end(bytes[p])) ++p;
  } else {
    while (p < bytes.size() && bytes[p] != ',' && !is_line_end(bytes[p])) item += char(bytes[p++]);
  }
  if (p < bytes.size() && bytes[p] == ',') {
    ++p;
  } else if (p < bytes.size()) {
    if (bytes[p] == '\r' && p + 1 < bytes.size() && bytes[p + 1] == '\n') ++p;
    ++p;
  }
  pos = p;
  return item;
}

void append_line_end(std::vector<uint8_t>& out) {
  out.push_back('\r');
  out.push_back('\n');
}

void append_text(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}
