/*
 * Expands and checks per-frame file names, converts palettes, frame delays and texts for the
 * exports and imports, and writes finished outputs to disk. The three functions that handle name
 * patterns share one parser, placeholder_at, so they agree on what a placeholder is. The other
 * helpers are independent of each other and keep no state between calls.
 */
#include "exchange/exchange.h"

#include <algorithm>

#include "platform/directory.h"
#include "platform/host_paths.h"

namespace {

// One placeholder at the start of `text`: {frame}, {frame1}, either with ":0N" (N 1..9), or
// {title}.
struct Placeholder {
  size_t length = 0;  // 0: none here
  bool title = false;
  int base = 0;   // the number of the first frame
  int width = 0;  // digits at least, zero-padded
};

// `at` must lie inside `text`. "{frame1:03}" gives length 11, base 1 and width 3; anything not
// recognised gives length 0.
Placeholder placeholder_at(const std::string& text, size_t at) {
  const size_t close = text.find('}', at);
  if (text[at] != '{' || close == std::string::npos) return {};
  const std::string inner = text.substr(at + 1, close - at - 1);
  Placeholder p;
  p.length = close - at + 1;
  if (inner == "title") {
    p.title = true;
    return p;
  }
  const size_t colon = inner.find(':');
  const std::string name = inner.substr(0, colon);
  if (name != "frame" && name != "frame1") return {};
  p.base = name == "frame1" ? 1 : 0;
  if (colon == std::string::npos) return p;
  const std::string width = inner.substr(colon + 1);
  // Exactly two characters are taken, so {frame:2}, {frame:00} and {frame:010} are all refused.
  if (width.size() != 2 || width[0] != '0' || width[1] < '1' || width[1] > '9') return {};
  p.width = width[1] - '0';
  return p;
}

}  // namespace

bool has_frame_placeholder(const std::string& pattern) {
  // The search resumes one character after the brace, not after its '}', so the placeholder inside
  // "{{frame}" is still found.
  for (size_t at = pattern.find('{'); at != std::string::npos; at = pattern.find('{', at + 1)) {
    const Placeholder p = placeholder_at(pattern, at);
    // {title} does not count, because it is the same for each frame and would not keep their names
    // apart.
    if (p.length > 0 && !p.title) return true;
  }
  return false;
}

std::string frame_file_name(const std::string& pattern, int frame, const std::string& title) {
  std::string name;
  for (size_t at = 0; at < pattern.size();) {
    const Placeholder p = pattern[at] == '{' ? placeholder_at(pattern, at) : Placeholder{};
    // A brace that starts no placeholder is copied like any other character, so "x{foo}" comes out
    // unchanged.
    if (p.length == 0) {
      name += pattern[at++];
      continue;
    }
    if (p.title) {
      name += title;
    } else {
      const std::string number = std::to_string(frame + p.base);
      // The size is compared first because the subtraction is unsigned and would wrap. With width
      // 2, 7 becomes "07" and 123 stays "123".
      if (number.size() < static_cast<size_t>(p.width)) name.append(p.width - number.size(), '0');
      name += number;
    }
    // Steps over the placeholder in the pattern, so braces inside an inserted title are not
    // expanded.
    at += p.length;
  }
  return name;
}

std::string unknown_placeholder(const std::string& pattern) {
  for (size_t at = pattern.find('{'); at != std::string::npos; at = pattern.find('{', at + 1)) {
    const size_t close = pattern.find('}', at);
    // With no '}' from here on, no later brace can be closed either.
    if (close == std::string::npos) return "";
    if (placeholder_at(pattern, at).length == 0) return pattern.substr(at, close - at + 1);
  }
  return "";
}

Palette8 widened_palette(const Palette& palette) {
  Palette8 out;
  for (int i = 0; i < 256; ++i) {
    const Rgb6& e = palette.entries[i];
    out[i] = {widened_component(e.r), widened_component(e.g), widened_component(e.b)};
  }
  return out;
}

// Adding 35, half of 70, makes the whole-number division round to nearest: delay 5 gives 5035 / 70
// = 71, and delay 0 counts as 1 and gives 14.
int frame_milliseconds(int frame_delay) {
  const long d = std::max(frame_delay, 1);
  return static_cast<int>((d * 1000 + 35) / 70);
}

// The same rounding: delay 5 gives 535 / 70 = 7. The shortest delay gives 1, so the result is
// never 0.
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
  // All outputs are checked before the first is written, so one refused name leaves the whole set
  // untouched. Renaming over a device node would put an ordinary file in its place.
  for (const FileToWrite& out : outputs)
    if (disk.special_file(out.path)) return out.path + ": not a regular file";
  const ReplacementResult replaced = replace_files(disk, outputs, {});
  return replaced.ok ? "" : not_written(replaced.path, replaced.code);
}

std::string name_seen_from(const std::string& path, const std::string& from) {
  return host_path_seen_from(path, from);
}

std::vector<std::string> names_seen_from(const std::vector<std::string>& paths,
                                         const std::string& from) {
  return host_paths_seen_from(paths, from);
}

// A byte from 0x80 up becomes two: 0xE9 gives 0xC3 0xA9.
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

// On false, `bytes` holds the part converted so far and is not to be used. The two arguments must
// be different strings, as `bytes` is cleared before `text` is read.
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
    // The second byte must be a continuation byte, so 0xC3 followed by a plain "A" is refused.
    if ((next & 0xC0) != 0x80) return false;
    // Joins the low bits of both bytes: 0xC3 0xA9 gives 0xC0 | 0x29 = 0xE9.
    bytes += static_cast<char>(((c & 0x1F) << 6) | (next & 0x3F));
  }
  return true;
}
