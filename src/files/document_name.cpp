/*
 * Splits a typed name into drive, folder components and last component, tidies the folders and
 * joins the parts again into paths. document_names does all the splitting, and the two path
 * functions only join what it found. A refused name returns before its folder is filled in, so
 * ok() has to be checked before a path is built.
 */
#include "files/document_name.h"

#include <cctype>
#include <vector>

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool has_drive(const std::string& s) {
  return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

std::vector<std::string> components(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (!is_separator(c)) {
      part += c;
      continue;
    }
    parts.push_back(part);
    part.clear();
  }
  parts.push_back(part);  // the last one, empty when the name ends in a separator
  return parts;
}

// The folder components without "." and with each ".." taking the one before it.
std::vector<std::string> tidied(const std::vector<std::string>& parts, bool rooted) {
  std::vector<std::string> out;
  for (const std::string& p : parts) {
    // Empty parts come from a leading separator or a doubled one: "\GAMES\\BAT" gives "", "GAMES"
    // and "" as its folder parts.
    if (p.empty() || p == ".") continue;
    if (p == "..") {
      if (!out.empty() && out.back() != "..") {
        out.pop_back();
      } else if (!rooted) {
        out.push_back(p);  // above the current folder: kept for the file system to follow
      }
      continue;
    }
    out.push_back(p);
  }
  return out;
}

}  // namespace

DocumentNames document_names(const std::string& typed) {
  DocumentNames names;
  std::string rest = typed;
  std::string drive;
  if (has_drive(rest)) {
    drive = rest.substr(0, 2);
    rest.erase(0, 2);
  }
  // Tested after the drive is cut off, so "C:BAT" is not rooted and its folder is "C:" with no
  // separator added.
  const bool rooted = !rest.empty() && is_separator(rest[0]);
  std::vector<std::string> parts = components(rest);
  names.last = parts.back();
  parts.pop_back();
  if (names.last.empty() || names.last == "." || names.last == "..") {
    names.refusal = "no name";
    return names;
  }
  // Without a "." find gives npos and the whole component is taken; "BAT.OLD.KVE" gives "BAT".
  names.base = names.last.substr(0, names.last.find('.'));
  if (names.base.empty()) {
    names.refusal = "no name before the \".\"";
    return names;
  }
  names.folder = drive + (rooted ? "\\" : "");
  for (const std::string& p : tidied(parts, rooted)) names.folder += p + "\\";
  return names;
}

std::string enemy_file_to_open(const DocumentNames& names) {
  if (names.last.find('.') != std::string::npos) return names.folder + names.last;
  return names.folder + names.last + ".kve";
}

std::string frame_image_path(const DocumentNames& names, int frame) {
  return names.frame_folder() + "\\a" + std::to_string(frame) + ".spr";
}
