// Number items and text items of the editor's text files (CR LF lines).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// " 5 " for 5, "-1 " for -1; a value that is not whole is written in its shortest form.
std::string number_item(double value);

// Reads items from a byte buffer the way the editor's files are read.
struct ItemReader {
  const std::vector<uint8_t>& bytes;
  size_t pos = 0;
  explicit ItemReader(const std::vector<uint8_t>& b) : bytes(b) {}
  // The next number item; nothing at the end of the data or where text stands.
  std::optional<double> number();
  // The same for a single-precision field: the item as the nearest single-precision value,
  // nothing also when it is beyond that range.
  std::optional<float> single_number();
  // The next text item; nothing at the end of the data.
  std::optional<std::string> text();
  // True when nothing but blanks and line ends is left (the next number() would find no item).
  bool at_end() const;
};

// Appends a line end (CR LF) to a file being built.
void append_line_end(std::vector<uint8_t>& out);
void append_text(std::vector<uint8_t>& out, const std::string& text);
