/*
 * Sorts command-line words into files, options with values and flags, and holds small readers for
 * numbers, the scale and extensions. The parser knows no option itself: the calling command passes
 * in its own sets of names and then looks the results up in BatchArguments. Failure comes back as
 * false with a message, or from the scale reader as a non-empty string.
 */
#include "commands/batch_arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "exchange/enemy_pictures.h"

bool parse_batch_arguments(const std::vector<std::string>& args,
                           const std::set<std::string>& with_value,
                           const std::set<std::string>& flags, BatchArguments& out,
                           std::string& message) {
  out = BatchArguments{};
  bool options_ended = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is too short to be an option and lands among the files, where import takes it for
    // the standard input.
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      out.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    // The first '=' divides, so "--data=a=b.json" gives the value "a=b.json"; without one, substr
    // takes the whole word.
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (out.has(name)) {
      message = "option '" + name + "' is given twice";
      return false;
    }
    if (flags.count(name)) {
      if (equals != std::string::npos) {
        message = "option '" + name + "' takes no value";
        return false;
      }
      out.flags.insert(name);
    } else if (with_value.count(name)) {
      std::string value;
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // The next word is taken even if it begins with '-', which is what lets "--sheet -" work.
        value = args[++i];
      }
      if (value.empty()) {
        message = "option '" + name + "' needs a value";
        return false;
      }
      out.values[name] = value;
    } else {
      message = "unknown option '" + name + "' (try 'dabwick --help')";
      return false;
    }
  }
  return true;
}

bool parse_whole_number(const std::string& text, int lo, int hi, int& value) {
  int parsed = 0;
  const char* end = text.data() + text.size();
  // Overflow sets an error code, and stopping before the end refuses "8x"; `value` is untouched on
  // failure.
  const auto result = std::from_chars(text.data(), end, parsed);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return false;
  if (parsed < lo || parsed > hi) return false;
  value = parsed;
  return true;
}

std::string read_scale_option(const BatchArguments& a, int& scale) {
  if (a.has("--scale") && !parse_whole_number(a.value("--scale"), 1, kMaxScale, scale))
    return "--scale takes a whole number 1..8";
  return "";
}

std::string file_extension(const std::string& name) {
  const size_t slash = name.find_last_of("/\\");
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  const size_t dot = last.rfind('.');
  // A dot in first place makes no extension: ".png" gives "".
  if (dot == std::string::npos || dot == 0) return "";
  std::string ext = last.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}
