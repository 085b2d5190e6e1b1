// Folder listings: read once, matched once for each pattern, put in name order only as far as
// they are asked for.
#include "platform/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <iterator>
#include <utility>

#include "platform/dos_paths.h"
#include "platform/path_names.h"

namespace {

// "*" any run of characters, "?" one character, everything else itself whatever the case.
bool glob_matches(const std::string& pattern, const std::string& name) {
  size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Every name in a folder but "." and "..", in listing order; empty when it cannot be read.
std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<std::string> names;
  each_name_in(folder, [&](const std::string& name) { names.push_back(name); });
  std::sort(names.begin(), names.end(), name_order);
  return names;
}

// A folder's identity, change times and size as stat gives them; a kept listing stands while
// they stay the same.
bool listing_stamp(const std::string& folder, FolderEntries& entries) {
  struct stat st;
  if (stat(folder_or_current(folder).c_str(), &st) != 0) return false;
  entries.device = st.st_dev;
  entries.inode = st.st_ino;
  entries.changed = {st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
  entries.modified = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  entries.size = st.st_size;
  return true;
}

bool same_stamp(const FolderEntries& a, const FolderEntries& b) {
  return a.device == b.device && a.inode == b.inode && a.changed == b.changed &&
         a.modified == b.modified && a.size == b.size;
}

// How far apart two changes must be for a folder's times to tell them apart. Times kept to
// the whole second (the page's file system, FAT's modification time in steps of 2 s, some
// network shares) are taken as 2 s; finer ones come from the system's coarse clock, which
// moves in ticks of a few milliseconds.
constexpr int64_t kNanosecond = 1'000'000'000;
constexpr int64_t kWholeSecondsResolution = 2 * kNanosecond;
constexpr int64_t kFineResolution = kNanosecond / 10;

int64_t nanoseconds(const std::pair<int64_t, int64_t>& t) {
  return t.first * kNanosecond + t.second;
}

// True when a change made from `now` on is sure to move the folder's times away from those in
// `entries`: the last change lies longer than the times' resolution before `now`. Otherwise a
// reading taken now may miss a change made within the same step of the clock, as a save and a
// dialog opened in the same second would.
bool settled_at(const FolderEntries& entries, const timespec& now) {
  const bool whole_seconds = entries.changed.second == 0 && entries.modified.second == 0;
  const int64_t resolution = whole_seconds ? kWholeSecondsResolution : kFineResolution;
  const int64_t at = static_cast<int64_t>(now.tv_sec) * kNanosecond + now.tv_nsec;
  const int64_t last = std::max(nanoseconds(entries.changed), nanoseconds(entries.modified));
  return at - last > resolution;
}

// One reading of a folder: its files, then "." and ".." and its folders, each in the folder's
// order, hidden ones left out. The files, which may be a hundred thousand, go straight into
// place. The kind of most entries comes with the reading; only links (followed, as a link to a
// file lists as a file) and entries of unknown kind are asked about, once each.
void read_entries(const std::string& folder, FolderEntries& out) {
  std::vector<std::string> folders;
  out.names.clear();
  out.unlisted.clear();
  // Room for the entries a folder of this size may hold, so that a large one is not copied
  // over and over as it grows (no entry takes less than 16 bytes of a folder's size).
  constexpr int64_t kLeastEntryBytes = 16, kMostReserved = 1 << 20;
  out.names.reserve(
      static_cast<size_t>(std::clamp<int64_t>(out.size / kLeastEntryBytes, 0, kMostReserved)));
  if (DIR* d = opendir(folder_or_current(folder).c_str())) {
    while (const dirent* e = readdir(d)) {
      bool is_folder = e->d_type == DT_DIR, is_file = e->d_type == DT_REG;
      if (!hidden(e->d_name) && (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN)) {
        struct stat st;
        const bool known = fstatat(dirfd(d), e->d_name, &st, 0) == 0;
        is_folder = known && S_ISDIR(st.st_mode);
        is_file = known && S_ISREG(st.st_mode);
      }
      if (hidden(e->d_name) || (!is_folder && !is_file)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
          out.unlisted.emplace_back(e->d_name);
      } else {
        (is_folder ? folders : out.names).emplace_back(e->d_name);
      }
    }
    closedir(d);
  }
  out.file_count = out.names.size();
  out.names.emplace_back(".");
  out.names.emplace_back("..");
  std::move(folders.begin(), folders.end(), std::back_inserter(out.names));
}

// The listing of `folder` in `kept`, read again only when the folder is another or has
// changed, or when the kept one was read too soon after a change for its times to tell a later
// one; true when it was read now. The clock is read before the folder's times, so a change
// after the reading began cannot be taken for one before it.
bool refresh_entries(FolderEntries& kept, const std::string& folder) {
  FolderEntries now;
  now.folder = folder;
  timespec clock{};
  clock_gettime(CLOCK_REALTIME, &clock);
  const bool stamped = listing_stamp(folder, now);
  if (stamped && kept.read && kept.settled && kept.folder == folder && same_stamp(kept, now))
    return false;
  read_entries(folder, now);
  now.read = stamped;
  now.settled = stamped && settled_at(now, clock);
  kept = std::move(now);
  return true;
}

constexpr size_t kNoSearch = static_cast<size_t>(-1);

// The entries that match, worked out once for each pattern and mask of an unchanged listing
// (the file dialog asks for its files and its folders at every scroll step): the index of the
// search in `search.matched`, or kNoSearch when the folder is not there.
size_t search_results(DirectorySearch& search, const std::string& dos_pattern, int attribute_mask) {
  std::string folder, pattern;
  split_path(resolve_components(dos_pattern, false), folder, pattern);
  if (!folder.empty() && !is_directory(folder)) return kNoSearch;
  if (refresh_entries(search.kept, folder)) search.matched.clear();
  for (size_t i = 0; i < search.matched.size(); ++i)
    if (search.matched[i].pattern == pattern && search.matched[i].attribute_mask == attribute_mask)
      return i;
  constexpr size_t kMostKept = 4;  // the dialog asks for three: "*.kve" or "*.*", and "*"
  if (search.matched.size() >= kMostKept) search.matched.clear();
  const FolderEntries& entries = search.kept;
  MatchedEntries m{pattern, attribute_mask, {}};
  // "*.kve" and its kind, the file dialog's patterns, match a name by its end alone: a name
  // without a dot, tried again with one, cannot end in a tail whose last character is no dot.
  const std::string tail = pattern.empty() ? "" : pattern.substr(1);
  const bool by_end = !pattern.empty() && pattern[0] == '*' && !tail.empty() &&
                      tail.back() != '.' && !has_wildcard(tail);
  auto matches = [&](const std::string& name) {
    if (!by_end) return dos_pattern_matches(pattern, name);
    return name.size() >= tail.size() &&
           std::equal(tail.begin(), tail.end(),
                      name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](char x, char y) { return lower(x) == lower(y); });
  };
  auto take = [&](size_t first, size_t end) {
    for (size_t i = first; i < end; ++i)
      if (matches(entries.names[i])) m.results.push_back(static_cast<uint32_t>(i));
  };
  if (attribute_mask & kAttributeDirectory) take(entries.file_count, entries.names.size());
  if (attribute_mask & kAttributeArchive) take(0, entries.file_count);
  search.matched.push_back(std::move(m));
  return search.matched.size() - 1;
}

// Results up to `upto` in listing order: ".", "..", the folders by name, then the files by
// name. The first call orders only the first kFirstOrdered by a partial sort, enough for the
// file dialog's lists; a search that goes past them has the rest sorted at once.
void order_results(const FolderEntries& entries, MatchedEntries& m, size_t upto) {
  constexpr size_t kFirstOrdered = 512;
  if (upto < m.sorted) return;
  // 0 for ".", 1 for "..", 2 for a folder, 3 for a file, by where the reading put them.
  auto rank = [&](uint32_t i) {
    if (i < entries.file_count) return 3;
    return i - entries.file_count < 2 ? static_cast<int>(i - entries.file_count) : 2;
  };
  auto before = [&](uint32_t a, uint32_t b) {
    const int ra = rank(a), rb = rank(b);
    if (ra != rb || ra < 2) return ra < rb;
    return name_order(entries.names[a], entries.names[b]);
  };
  const auto begin = m.results.begin() + static_cast<std::ptrdiff_t>(m.sorted);
  if (m.sorted == 0 && m.results.size() > 2 * kFirstOrdered) {
    std::partial_sort(begin, begin + kFirstOrdered, m.results.end(), before);
    m.sorted = kFirstOrdered;
    return;
  }
  std::sort(begin, m.results.end(), before);
  m.sorted = m.results.size();
}

}  // namespace

bool dos_pattern_matches(const std::string& pattern, const std::string& name) {
  if (glob_matches(pattern, name)) return true;
  // A name without a dot has an empty extension, so "*.*", "*." and "A0.*" match it.
  return name.find('.') == std::string::npos && glob_matches(pattern, name + ".");
}

std::string find_file(DirectorySearch& search, const std::string& pattern, int attribute_mask) {
  if (!pattern.empty()) {
    search.next = 0;
    search.current = search_results(search, pattern, attribute_mask);
    search.active = search.current != kNoSearch;
  }
  if (!search.active) return "";
  MatchedEntries& m = search.matched[search.current];
  if (search.next >= m.results.size()) return "";
  order_results(search.kept, m, search.next);
  return search.kept.names[m.results[search.next++]];
}

void forget_listing(DirectorySearch& search) { search.kept.read = false; }

std::vector<std::string> list_directory(const std::string& dos_path) {
  const std::string path = resolve_path(dos_path);
  if (!dos_path.empty() && path.empty()) return {};
  return folder_names(path);
}
