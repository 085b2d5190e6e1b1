#include "exchange/exchange.h"

#include <algorithm>

#include "platform/directory.h"
#include "platform/host_paths.h"

bool has_frame_placeholder(const std::string& pattern) {
  return pattern.find(kFramePlaceholder) != std::string::npos;
}

std::string frame_file_name(const std::string& pattern, int frame) {
  const std::string placeholder = kFramePlaceholder, number = std::to_string(frame);
  std::string name;
  size_t from = 0;
  for (size_t at; (at = pattern.find(placeholder, from)) != std::string::npos;
       from = at + placeholder.size())
    name += pattern.substr(from, at - from) + number;
  return name + pattern.substr(from);
}

Palette8 widened_palette(const Palette& palette) {
  Palette8 out;
  for (int i = 0; i < 256; ++i) {
    const Rgb6& e = palette.entries[i];
    out[i] = {widened_component(e.r), widened_component(e.g), widened_component(e.b)};
  }
  return out;
}

int frame_milliseconds(int frame_delay) {
  const long d = std::max(frame_delay, 1);
  return static_cast<int>((d * 1000 + 35) / 70);
}

int frame_hundredths(int frame_delay) {
  const long d = std::max(frame_delay, 1);
  return static_cast<int>((d * 100 + 35) / 70);
}

namespace {

std::string write_failure(int code) {
  if (code == kPathNotFound) return "no folder for it";
  if (code == kPermissionDenied) return "not allowed to write it";
  if (code == kDiskFull) return "the disk is full";
  if (code == kPathFileAccess) return "a folder or another file is in the way";
  return "error " + std::to_string(code);
}

std::string not_written(const std::string& path, int code) {
  return path + ": could not be written: " + write_failure(code);
}

}  // namespace

std::string write_output_files(const FileServices& disk, const std::vector<FileToWrite>& outputs) {
  const ReplacementResult replaced = replace_files(disk, outputs, {});
  return replaced.ok ? "" : not_written(replaced.path, replaced.code);
}

std::string name_seen_from(const std::string& path, const std::string& from) {
  return host_path_seen_from(path, from);
}

std::string latin1_to_utf8(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

bool utf8_to_latin1(const std::string& text, std::string& bytes) {
  bytes.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      bytes += static_cast<char>(c);
      continue;
    }
    // Only the two-byte forms of U+0080..U+00FF (lead bytes C2 and C3) are characters 128..255.
    if ((c != 0xC2 && c != 0xC3) || i + 1 >= text.size()) return false;
    const unsigned char next = static_cast<unsigned char>(text[++i]);
    if ((next & 0xC0) != 0x80) return false;
    bytes += static_cast<char>(((c & 0x1F) << 6) | (next & 0x3F));
  }
  return true;
}
