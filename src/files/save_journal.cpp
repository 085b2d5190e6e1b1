#include "files/save_journal.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "core/game_data.h"
#include "files/read_limits.h"
#include "platform/directory.h"
#include "platform/file_lock.h"

namespace {

constexpr const char* kFirstLine = "dabwick save journal";
constexpr size_t kLongestName = 255;  // bytes in one component of a path on common systems
constexpr const char* kSuffix = ".journal";

bool has_drive(const std::string& s) {
  return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

// The same place whatever the separators and the case, as paths are found on disk.
std::string comparable(std::string s) {
  for (char& c : s)
    c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string without_drive(const std::string& s) { return has_drive(s) ? s.substr(2) : s; }

// `path` relative to `folder` when it lies in it, else as it is.
std::string relative(const std::string& folder, const std::string& path) {
  if (folder.empty()) return path;
  const std::string f = without_drive(folder), p = without_drive(path);
  if (p.size() > f.size() && comparable(p.substr(0, f.size())) == comparable(f))
    return p.substr(f.size());
  return path;
}

std::string placed(const std::string& folder, const std::string& path) { return folder + path; }

constexpr size_t kLongestPath = 4096;  // bytes in a whole path on common systems

bool is_separator(char c) { return c == '/' || c == '\\'; }

// The components of `path`, split at either separator.
std::vector<std::string> components(const std::string& path) {
  std::vector<std::string> out(1);
  for (char c : path) {
    if (is_separator(c))
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// A path a save writes: relative, no drive, no NUL, no empty, "." or ".." component, no
// component or whole longer than the system takes.
bool plain_relative(const std::string& path) {
  if (path.empty() || path.size() > kLongestPath || has_drive(path) ||
      path.find('\0') != std::string::npos)
    return false;
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    const std::string_view c(path.data() + start, end - start);
    if (c.empty() || c == "." || c == ".." || c.size() > kLongestName) return false;
    start = end + 1;
  }
  return true;
}

// `path` with "x/.." pairs taken out where they can be (a link's relative target joined to its
// folder): a temporary file beside a linked target is then named without climbing.
std::string without_climbs(const std::string& path) {
  std::vector<std::string> kept;
  std::vector<char> seps;
  std::string part;
  const auto take = [&](char sep) {
    if (part == ".." && !kept.empty() && kept.back() != "..") {
      kept.pop_back();
      seps.pop_back();
    } else if (part != ".") {
      kept.push_back(part);
      seps.push_back(sep);
    }
    part.clear();
  };
  for (char c : path) {
    if (is_separator(c))
      take(c);
    else
      part += c;
  }
  take('\0');
  std::string out;
  for (size_t i = 0; i < kept.size(); ++i) {
    out += kept[i];
    if (seps[i] != '\0' && i + 1 < kept.size()) out += seps[i];
  }
  return out;
}

bool same_name(const std::string& a, const std::string& b) {
  return comparable(a) == comparable(b);
}

bool is_frame_image_name(const std::string& name) {
  for (int f = 0; f < kFrameCount; ++f)
    if (same_name(name, "a" + std::to_string(f) + ".spr")) return true;
  return false;
}

// The enemy file, or an image of its frame folder; `image` tells which.
bool is_own_target(const std::vector<std::string>& parts, const DocumentNames& names, bool& image) {
  image = parts.size() == 2;
  if (parts.size() == 1) return same_name(parts[0], names.base + ".kve");
  return image && same_name(parts[0], names.base) && is_frame_image_name(parts[1]);
}

// `path` (read_journal placed it in `folder`) without the folder.
std::string in_folder(const std::string& folder, const std::string& path) {
  return path.substr(std::min(folder.size(), path.size()));
}

// Names may hold any byte; blanks, control bytes and "%" are written as %XX so that a line
// splits at its blanks.
std::string escaped(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c > ' ' && c != '%' && c != 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    out += hex;
  }
  return out;
}

bool unescaped(const std::string& s, std::string& out) {
  if (s.find('%') == std::string::npos) {
    out = s;
    return true;
  }
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
      return false;
    out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return true;
}

std::string hex64(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

bool read_hex64(const std::string& s, uint64_t& v) {
  if (s.size() != 16 || s.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
  v = std::stoull(s, nullptr, 16);
  return true;
}

bool read_count(const std::string& s, uint64_t& v) {
  if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789") != std::string::npos)
    return false;
  v = std::stoull(s);
  return true;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= line.size()) {
    const size_t end = std::min(line.find(' ', start), line.size());
    out.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

bool read_line(const std::vector<std::string>& w, const std::string& folder, SaveJournal& j) {
  if (w[0] == "file" && w.size() == 5) {
    JournalFile f;
    std::string temp, target;
    if (!read_count(w[1], f.size) || !read_hex64(w[2], f.sum) || !unescaped(w[3], temp) ||
        !unescaped(w[4], target) || !plain_relative(temp) || !plain_relative(target))
      return false;
    f.temp = placed(folder, temp);
    f.target = placed(folder, target);
    j.files.push_back(f);
    return true;
  }
  if (w[0] == "stale" && w.size() == 2) {
    std::string path;
    if (!unescaped(w[1], path) || !plain_relative(path)) return false;
    j.stale.push_back(placed(folder, path));
    return true;
  }
  return false;
}

// No more than the journal's size is read: a target far longer than the file it should be is
// refused before it costs its length in memory.
// Where the last line ("end SUM") of a journal begins, when its SUM matches the bytes before it:
// the journal was written whole (by whoever wrote it: the sum is no seal); npos when not.
size_t whole_journal_end(const std::vector<uint8_t>& bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const size_t last = text.rfind("\nend ");
  uint64_t sum = 0;
  if (last == std::string::npos || text.back() != '\n' ||
      !read_hex64(std::string(text.substr(last + 5, text.size() - last - 6)), sum) ||
      content_sum({bytes.begin(), bytes.begin() + static_cast<long>(last) + 1}) != sum)
    return std::string::npos;
  return last;
}

bool holds(const FileServices& disk, const std::string& path, uint64_t size, uint64_t sum) {
  std::vector<uint8_t> bytes;
  return read_file_bounded(disk, path, static_cast<size_t>(size), bytes) == 0 &&
         bytes.size() == size && content_sum(bytes) == sum;
}

// Each file either still waits whole under its temporary name or is already in place.
bool all_whole(const FileServices& disk, const SaveJournal& j) {
  for (const JournalFile& f : j.files) {
    const bool waiting = disk.file_exists(f.temp);
    if (!holds(disk, waiting ? f.temp : f.target, f.size, f.sum)) return false;
  }
  return true;
}

SaveEnd emptied(const FileServices& disk, int handle, SaveEnd end) {
  return disk.write_locked(handle, {}) == 0 ? end : SaveEnd::failed;
}

}  // namespace

std::string journal_name(const DocumentNames& names) {
  std::string file = names.base + ".kve";
  for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const size_t room = kLongestName - 1 - std::string(kSuffix).size();
  if (file.size() > room) {
    size_t keep = room;
    while (keep > 0 && (static_cast<unsigned char>(file[keep]) & 0xC0) == 0x80) --keep;
    file.resize(keep);
  }
  return "." + file + kSuffix;
}

std::string journal_path(const DocumentNames& names) { return names.folder + journal_name(names); }

uint64_t content_sum(const std::vector<uint8_t>& bytes) {
  uint64_t h = 0xCBF29CE484222325u;
  for (uint8_t b : bytes) h = (h ^ b) * 0x100000001B3u;
  return h;
}

std::vector<uint8_t> journal_bytes(const SaveJournal& journal, const std::string& folder) {
  std::string text = std::string(kFirstLine) + "\n";
  for (const JournalFile& f : journal.files)
    text += "file " + std::to_string(f.size) + " " + hex64(f.sum) + " " +
            escaped(without_climbs(relative(folder, f.temp))) + " " +
            escaped(relative(folder, f.target)) + "\n";
  for (const std::string& s : journal.stale) text += "stale " + escaped(relative(folder, s)) + "\n";
  const std::vector<uint8_t> body(text.begin(), text.end());
  text += "end " + hex64(content_sum(body)) + "\n";
  return {text.begin(), text.end()};
}

bool read_journal(const std::vector<uint8_t>& bytes, const std::string& folder,
                  SaveJournal& journal) {
  journal = {};
  if (bytes.size() > kJournalLimit) return false;
  const size_t last = whole_journal_end(bytes);
  if (last == std::string::npos) return false;
  const std::string text(bytes.begin(), bytes.end());
  size_t start = 0;
  bool first = true;
  while (start <= last) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (first) {
      if (line != kFirstLine) return false;
      first = false;
    } else if (!read_line(words(line), folder, journal)) {
      return false;
    }
  }
  return true;
}

void remove_leftover_temps_of(const FileServices& disk, const DocumentNames& names) {
  disk.remove_leftover_temps(names.folder, {names.base + ".kve"});
  remove_leftover_frame_temps(disk, names);
}

void remove_leftover_frame_temps(const FileServices& disk, const DocumentNames& names) {
  std::vector<std::string> images;
  for (int f = 0; f < kFrameCount; ++f) images.push_back("a" + std::to_string(f) + ".spr");
  disk.remove_leftover_temps(names.frame_folder(), images);
}

bool names_own_files(const FileServices& disk, const SaveJournal& journal,
                     const DocumentNames& names) {
  bool image = false;
  for (const JournalFile& f : journal.files) {
    const std::vector<std::string> temp = components(in_folder(names.folder, f.temp));
    if (!is_own_target(components(in_folder(names.folder, f.target)), names, image) ||
        (disk.temp_name && !disk.temp_name(temp.back())))
      return false;
    // No save writes a file longer than its kind holds: a size beyond that would have a reader
    // read a giant to compare it.
    if (f.size > (image ? kFrameImageFileLimit : kTextFileLimit)) return false;
  }
  for (const std::string& s : journal.stale)
    if (!is_own_target(components(in_folder(names.folder, s)), names, image) || !image)
      return false;
  return true;
}

namespace {

// The journal's names as found on disk whatever their case, so that every finisher (a command's
// disk takes names as written) renames onto the files the save meant.
SaveJournal found_on_disk(const FileServices& disk, SaveJournal journal) {
  if (!disk.found_path) return journal;
  for (JournalFile& f : journal.files) {
    f.temp = disk.found_path(f.temp);
    f.target = disk.found_path(f.target);
  }
  for (std::string& s : journal.stale) s = disk.found_path(s);
  return journal;
}

}  // namespace

SaveEnd finish_unfinished_save(const FileServices& disk, int handle, const DocumentNames& names) {
  if (!disk.read_locked) return SaveEnd::none;
  std::vector<uint8_t> bytes;
  if (const int code = disk.read_locked(handle, bytes); code != 0)
    return code == kFileTooLarge ? SaveEnd::lock_too_large : SaveEnd::failed;
  if (bytes.empty()) return SaveEnd::none;
  // A journal cut short while it was written (no file had been renamed yet): the save is
  // undone, its temporary files found by the editor's naming of them, as the journal may not
  // name them all. Nothing it names is used.
  if (whole_journal_end(bytes) == std::string::npos) {
    remove_leftover_temps_of(disk, names);
    return emptied(disk, handle, SaveEnd::rolled_back);
  }
  SaveJournal journal;
  // Written whole but naming what no save of this enemy writes: someone else's, left alone.
  if (!read_journal(bytes, names.folder, journal) || !names_own_files(disk, journal, names))
    return SaveEnd::foreign;
  journal = found_on_disk(disk, journal);
  // A journal whose files are not all whole: the save is undone.
  if (!all_whole(disk, journal)) {
    for (const JournalFile& f : journal.files)
      if (disk.file_exists(f.temp)) disk.remove_file(f.temp);
    remove_leftover_temps_of(disk, names);
    return emptied(disk, handle, SaveEnd::rolled_back);
  }
  for (const JournalFile& f : journal.files)
    if (disk.file_exists(f.temp) && commit_lasting(disk, f.temp, f.target) != 0)
      return SaveEnd::failed;
  for (const std::string& s : journal.stale)
    if (disk.file_exists(s)) disk.remove_file(s);
  return emptied(disk, handle, SaveEnd::completed);
}

bool left_alone(SaveEnd end) {
  return end == SaveEnd::foreign || end == SaveEnd::lock_not_file || end == SaveEnd::lock_too_large;
}

std::string save_end_note(SaveEnd end, const DocumentNames& names) {
  switch (end) {
    case SaveEnd::foreign: return "a save record that this program did not write was left alone";
    case SaveEnd::lock_not_file: return journal_name(names) + ": not a regular file";
    case SaveEnd::lock_too_large: return journal_name(names) + ": too large";
    case SaveEnd::busy: return "busy: a save is still running";
    default: return "";
  }
}

std::string save_end_line(SaveEnd end, const DocumentNames& names, const std::string& shown) {
  if (end == SaveEnd::busy) return shown + " is busy: a save is still running";
  return shown + ": " + save_end_note(end, names);
}

SaveEnd read_settled(const FileServices& disk, const DocumentNames& names,
                     const std::function<void()>& read) {
  const std::string path = journal_path(names);
  SaveEnd end = SaveEnd::none;
  for (int pass = 0;; ++pass) {
    // A lock file that can be had, even shared, was left by a save that was cut short (a save
    // under way holds it, and removes it as it ends).
    EnemyLock lock(disk, path, false, false);
    // A save that kept the lock through the whole wait may be anywhere in its renames: nothing
    // is read rather than a mix of the old enemy and the new.
    if (lock.handle() == kLockBusy) return SaveEnd::busy;
    if (lock.handle() == kLockNotFile) {
      read();
      return SaveEnd::lock_not_file;
    }
    if (lock.held()) {
      lock.release();
      EnemyLock own(disk, path, true, false);
      if (own.handle() == kLockBusy) return SaveEnd::busy;
      // Another reader may have finished it meanwhile; then nothing is left to do.
      if (own.held()) end = finish_unfinished_save(disk, own.handle(), names);
      if (end == SaveEnd::failed || left_alone(end)) own.keep_file();
      // The lock file goes with this lock, and the next save will not look for leftovers
      // without it: a save killed before its journal was written left temporary files that
      // no journal names (an undone one has had them removed already).
      if (own.held() && (end == SaveEnd::none || end == SaveEnd::completed))
        remove_leftover_temps_of(disk, names);
      read();
      return end;
    }
    read();
    if (pass > 0) return end;
    // No save held the enemy when the reading began; one may have begun since. Read again if
    // one is under way now (waited for here) or was left cut short.
    const EnemyLock after(disk, path, false, false);
    if (after.handle() == kLockBusy) return SaveEnd::busy;
    if (!after.held() && after.handle() != kLockGone) return end;
  }
}
