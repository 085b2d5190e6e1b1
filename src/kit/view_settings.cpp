// Reading and writing view.ini. Lines are "name=value"; blank lines and lines starting with "#"
// or ";" are comments; a line not understood is skipped and named, the others still count.
#include "kit/view_settings.h"

#include <sstream>

#include "core/view.h"
#include "kit/view_aid_colours.h"
#include "platform/config_files.h"

namespace {

constexpr size_t kViewSettingsLimit = size_t{64} << 10;  // far more than any view.ini holds

// Strips spaces, tabs and carriage returns from both ends, so a file with CRLF line ends reads the
// same. A string of nothing else returns early, because substr from npos would throw.
std::string trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

constexpr const char* kReferencePrefix = "reference:";

// One "name=value" line applied; false when it is not understood.
bool apply_line(ViewAids& a, const std::string& name, const std::string& value) {
  // rfind from position 0 can match only at the start, so this tests for the prefix.
  if (name.rfind(kReferencePrefix, 0) == 0) {
    if (value.empty()) return false;
    const std::string enemy = name.substr(std::string(kReferencePrefix).size());
    // Dropping the earlier entry keeps one picture per enemy; with duplicate lines the last one
    // wins.
    std::erase_if(a.remembered_references, [&](const auto& r) { return r.first == enemy; });
    a.remembered_references.emplace_back(enemy, value);
    return true;
  }
  // An unknown name also gets the limit 1 here and is refused by the last branch below.
  const int highest = name == "onion" ? kOnionSkinModes - 1 : 1;
  // The value must be exactly one digit in range: "grid=2" and "grid=01" are both refused, and the
  // aid keeps its value.
  if (value.size() != 1 || value[0] < '0' || value[0] - '0' > highest) return false;
  const int v = value[0] - '0';
  if (name == "onion") {
    a.onion = static_cast<OnionSkin>(v);
  } else if (name == "empty") {
    a.show_empty = v == 1;
  } else if (name == "grid") {
    a.grid = v == 1;
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::string read_view_settings(Editor& ed) {
  ViewAids& a = ed.view_aids;
  std::string text;
  if (a.settings_path.empty()) return "";
  switch (read_plain_file(a.settings_path, kViewSettingsLimit, text)) {
    case PlainRead::ok: break;
    case PlainRead::not_regular: return a.settings_path + ": not a regular file";
    case PlainRead::too_large: return a.settings_path + ": too large";
    // Any other outcome gives no message, and the aids stay as they were.
    default: return "";
  }
  std::istringstream lines(text);
  std::string line, message;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = trimmed(line);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    // The first "=" divides the line, so a path may hold more: "reference:A=/p/b=c.png" gives the
    // value "/p/b=c.png".
    const size_t equals = line.find('=');
    const bool understood =
        equals != std::string::npos &&
        apply_line(a, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    // Only the first such line is reported; its number counts blank and comment lines too.
    if (!understood && message.empty())
      message = a.settings_path + ":" + std::to_string(number) + ": '" + line +
                "' is not understood and was skipped";
  }
  match_view_aid_colours(ed);
  redraw_canvas_view(ed);
  return message;
}

// The onion skin is written as its number and the switches as 0 or 1, the single digits apply_line
// accepts.
std::string view_settings_text(const ViewAids& a) {
  std::string text = "onion=" + std::to_string(static_cast<int>(a.onion)) +
                     "\nempty=" + (a.show_empty ? "1" : "0") + "\ngrid=" + (a.grid ? "1" : "0") +
                     "\n";
  for (const auto& [enemy, path] : a.remembered_references)
    text += kReferencePrefix + enemy + "=" + path + "\n";
  return text;
}

// An empty path means the run keeps no settings; otherwise the whole text is built anew on each
// call.
void keep_view_settings(const Editor& ed) {
  if (ed.view_aids.settings_path.empty()) return;
  replace_host_file(ed.view_aids.settings_path, view_settings_text(ed.view_aids));
}
