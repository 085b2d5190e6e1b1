// Directories and files on a POSIX system, for an editor that names its paths the DOS way.
// The user's folders may hold "BAT\A0.SPR" as bat/a0.spr, so every existing component of a
// path is found whatever its case; nothing here throws, failures come back as error codes.
#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <utility>

namespace {

// Bytes in one component of a path where the file system does not tell.
constexpr long kCommonLongestName = 255;

// The program keeps the "C" locale, where only A to Z have a lower case: folded here without
// a call to the library for every byte, which cost most of a listing's sort and search.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

// Listing order: alphabetical whatever the case, so "Bat" and "bird" sit together; names that
// differ only in case keep a fixed order.
// One pass over both: the first character that differs whatever the case decides, then the
// shorter name, then the exact spelling.
bool name_order(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const char x = lower(a[i]), y = lower(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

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

bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// Splits an operating-system path at its last "/": the folder ("" for the current one) and
// the name.
void split_path(const std::string& path, std::string& folder, std::string& name) {
  const size_t cut = path.rfind('/');
  if (cut == std::string::npos) {
    folder.clear();
    name = path;
  } else {
    folder = cut == 0 ? "/" : path.substr(0, cut);
    name = path.substr(cut + 1);
  }
}

std::string folder_or_current(const std::string& folder) { return folder.empty() ? "." : folder; }

bool is_directory(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
  struct stat st;
  return !path.empty() && lstat(path.c_str(), &st) == 0;
}

// A missing file is "file not found" when its folder exists, otherwise "path not found".
int missing_code(const std::string& path) {
  std::string folder, name;
  split_path(path, folder, name);
  return is_directory(folder_or_current(folder)) ? kFileNotFound : kPathNotFound;
}

int error_code(int error, int when_missing) {
  switch (error) {
    case 0: return kFileOk;
    case ENOENT: return when_missing;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return kPermissionDenied;
    case ENOMEM: return kOutOfMemory;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return kDiskFull;
    default: return kPathFileAccess;
  }
}

int file_error(int error, const std::string& path) {
  return error_code(error, error == ENOENT ? missing_code(path) : kFileNotFound);
}

// Every name in a folder but "." and "..", in listing order; empty when it cannot be read.
std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<std::string> names;
  DIR* d = opendir(folder_or_current(folder).c_str());
  if (d == nullptr) return names;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end(), name_order);
  return names;
}

// Where several entries match a name whatever the case, the first in listing order is taken.
void keep_first(std::string& kept, const std::string& entry) {
  if (kept.empty() || name_order(entry, kept)) kept = entry;
}

// A folder's identity and the times of its last change, which every change of its entries
// moves on.
struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{}, changed{};
  off_t size = 0;
};

bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool folder_stamp(const std::string& folder, FolderStamp& stamp) {
  struct stat st;
  if (stat(folder_or_current(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  stamp = {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, st.st_size};
  return true;
}

// A hash of a name whatever its case (FNV-1a over the folded bytes).
uint32_t folded_hash(const char* name, size_t length) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < length; ++i) h = (h ^ static_cast<uint8_t>(lower(name[i]))) * 16777619u;
  return h;
}

// The names of one folder as read once, one after another in a block, each as a mark (1 while
// the entry is there, 0 once this program removed it), the name and a 0 byte; and a hash table
// of where each begins, by the name whatever its case. Both cost about what the names are
// long to make: a table of 100,000 strings would cost twice the reading of the folder, and
// running through the block for each of the many names a save asks about, as long again.
struct KeptFolder {
  FolderStamp stamp;
  std::string block;
  std::vector<uint32_t> slots;  // 1 + where an entry begins in the block; 0 for none
  size_t entries = 0;

  void add(const std::string& name) {
    if ((entries + 1) * 2 > slots.size()) grow();
    const uint32_t at = static_cast<uint32_t>(block.size());
    block.push_back(1);
    block.append(name).push_back('\0');
    place(at);
    ++entries;
  }
  // Calls visit(at) for every entry still there that matches `name` whatever its case.
  template <class Visit>
  void each_match(const std::string& name, Visit visit) const {
    if (slots.empty()) return;
    const size_t mask = slots.size() - 1;
    for (size_t i = folded_hash(name.data(), name.size()) & mask; slots[i] != 0;
         i = (i + 1) & mask) {
      const uint32_t at = slots[i] - 1;
      const char* entry = block.data() + at + 1;
      if (block[at] == 1 && std::strlen(entry) == name.size() &&
          std::equal(name.begin(), name.end(), entry,
                     [](char x, char y) { return lower(x) == lower(y); }))
        visit(at);
    }
  }
  // Room made at once for `count` more names of `bytes` in all, on an empty table.
  void reserve(size_t count, size_t bytes) {
    block.reserve(block.size() + bytes + 2 * count);
    size_t size = 64;
    while (size < (entries + count) * 2) size *= 2;
    if (entries == 0 && size > slots.size()) slots.assign(size, 0);
  }
  std::string name_at(uint32_t at) const { return block.data() + at + 1; }
  // Calls visit(name) for every entry still there.
  template <class Visit>
  void each_entry(Visit visit) const {
    for (size_t at = 0; at < block.size(); at = block.find('\0', at + 1) + 1)
      if (block[at] == 1) visit(std::string(block.data() + at + 1));
  }

 private:
  void place(uint32_t at) {
    const char* name = block.data() + at + 1;
    const size_t mask = slots.size() - 1;
    size_t i = folded_hash(name, std::strlen(name)) & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = at + 1;
  }
  void grow() {
    slots.assign(std::max<size_t>(64, slots.size() * 2), 0);
    for (size_t at = 0; at < block.size(); at = block.find('\0', at + 1) + 1)
      place(static_cast<uint32_t>(at));
  }
};

// The first in listing order of the names in `kept` that match `name` whatever the case;
// empty when none does.
std::string first_matching(const KeptFolder& kept, const std::string& name) {
  std::string first;
  kept.each_match(name, [&](uint32_t at) { keep_first(first, kept.name_at(at)); });
  return first;
}

}  // namespace

// The folders read while a KeptFolderNames lives, by device and inode, so that every spelling
// of a folder's path finds the same names.
struct KeptFolderNames::Folders {
  std::map<std::pair<dev_t, ino_t>, KeptFolder> kept;
  const FolderEntries* listing = nullptr;  // a reading to take names from instead, if any
  size_t readings = 0;
};

namespace {

// The kept names of this thread's innermost KeptFolderNames, if one lives. The page has one
// thread, and its linker takes thread-local storage only with shared memory.
#if defined(__EMSCRIPTEN__)
KeptFolderNames::Folders* kept_names = nullptr;
#else
thread_local KeptFolderNames::Folders* kept_names = nullptr;
#endif

KeptFolder read_kept_folder(const std::string& folder, const FolderStamp& stamp) {
  KeptFolder out;
  out.stamp = stamp;
  DIR* d = opendir(folder_or_current(folder).c_str());
  if (d == nullptr) return out;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") out.add(name);
  }
  closedir(d);
  return out;
}

// True when `listing` is a reading of the folder as it is now: the same folder, its change
// times and size as they were when the listing was read.
bool listing_stands(const FolderEntries* listing, const FolderStamp& now) {
  return listing != nullptr && listing->read && listing->device == now.device &&
         listing->inode == now.inode &&
         listing->changed == std::pair<int64_t, int64_t>(now.changed.tv_sec, now.changed.tv_nsec) &&
         listing->modified ==
             std::pair<int64_t, int64_t>(now.modified.tv_sec, now.modified.tv_nsec) &&
         listing->size == now.size;
}

KeptFolder kept_from_listing(const FolderEntries& listing, const FolderStamp& stamp) {
  KeptFolder out;
  out.stamp = stamp;
  size_t bytes = 0;
  for (const auto* part : {&listing.names, &listing.unlisted})
    for (const std::string& name : *part) bytes += name.size();
  out.reserve(listing.names.size() + listing.unlisted.size(), bytes);
  for (const auto* part : {&listing.names, &listing.unlisted})
    for (const std::string& name : *part)
      if (name != "." && name != "..") out.add(name);
  return out;
}

// The kept names of `folder`, read now when they are not kept yet or the folder has changed
// since (or taken from the listing given, while it stands); null when no names are kept or the
// folder cannot be read.
KeptFolder* kept_folder(const std::string& folder) {
  if (kept_names == nullptr) return nullptr;
  FolderStamp now;
  if (!folder_stamp(folder, now)) return nullptr;
  KeptFolder& kept = kept_names->kept[{now.device, now.inode}];
  if (!same_time(kept.stamp.modified, now.modified) ||
      !same_time(kept.stamp.changed, now.changed) || kept.stamp.inode != now.inode) {
    if (listing_stands(kept_names->listing, now)) {
      kept = kept_from_listing(*kept_names->listing, now);
    } else {
      kept = read_kept_folder(folder, now);
      ++kept_names->readings;
    }
  }
  return &kept;
}

// After this program added or removed `path`'s entry, the kept names of its folder follow,
// and take the folder's new times as theirs, so that the change of its own making does not
// make the folder be read again.
void note_entry(const std::string& path, bool added) {
  if (kept_names == nullptr) return;
  std::string folder, name;
  split_path(path, folder, name);
  FolderStamp now;
  if (name.empty() || !folder_stamp(folder, now)) return;
  const auto at = kept_names->kept.find({now.device, now.inode});
  if (at == kept_names->kept.end()) return;
  KeptFolder& kept = at->second;
  bool there = false;
  kept.each_match(name, [&](uint32_t entry) {
    if (kept.name_at(entry) != name) return;
    there = true;
    if (!added) kept.block[entry] = 0;
  });
  if (added && !there) kept.add(name);
  kept.stamp = now;
}

// The name as it is spelled in `folder`, if some entry there matches it whatever the case.
// Asked only when the exact name is missing. Without kept names it reads the folder in one
// pass, without sorting it.
bool find_ignoring_case(const std::string& folder, const std::string& name, std::string& found) {
  if (const KeptFolder* kept = kept_folder(folder)) {
    found = first_matching(*kept, name);
    return !found.empty();
  }
  std::string first;
  DIR* d = opendir(folder_or_current(folder).c_str());
  if (d == nullptr) return false;
  while (const dirent* e = readdir(d))
    if (same_ignoring_case(e->d_name, name)) keep_first(first, e->d_name);
  closedir(d);
  if (first.empty()) return false;
  found = first;
  return true;
}

// Names starting with "." are hidden on this system, as hidden files were never listed by the
// editor's own file searches; they also hide the temporary files of a save in progress.
bool hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// The hidden names of a folder but "." and "..", in no order: from the kept names while a
// KeptFolderNames lives (the folder is then read at most once for everything a save asks),
// otherwise from one pass over the folder.
std::vector<std::string> hidden_names(const std::string& folder) {
  std::vector<std::string> names;
  auto take = [&](const std::string& name) {
    if (hidden(name) && name != "." && name != "..") names.push_back(name);
  };
  if (const KeptFolder* kept = kept_folder(folder)) {
    kept->each_entry(take);
    return names;
  }
  if (DIR* d = opendir(folder_or_current(folder).c_str())) {
    while (const dirent* e = readdir(d)) take(e->d_name);
    closedir(d);
  }
  return names;
}

struct FolderListing {
  std::vector<std::string> folders, files;
};

FolderListing list_matching(const std::string& folder, const std::string& pattern) {
  FolderListing out;
  const std::string path = folder_or_current(folder);
  DIR* d = opendir(path.c_str());
  if (d == nullptr) return out;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (hidden(name) || !dos_pattern_matches(pattern, name)) continue;
    struct stat st;
    if (fstatat(dirfd(d), e->d_name, &st, 0) != 0) continue;
    if (S_ISDIR(st.st_mode)) out.folders.push_back(name);
    if (S_ISREG(st.st_mode)) out.files.push_back(name);
  }
  closedir(d);
  std::sort(out.folders.begin(), out.folders.end(), name_order);
  std::sort(out.files.begin(), out.files.end(), name_order);
  return out;
}

// The path a search pattern names, its last component (the pattern) as written: only the
// folders above it are matched whatever their case, as the pattern itself matches names
// whatever their case, so no folder is read to spell it.
std::string resolve_components(const std::string& dos_path, bool match_last);
constexpr size_t kLongestHostPath = 4096;  // PATH_MAX on common systems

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

// The text of the symbolic link at `path`; false (errno set) when it cannot be read.
bool read_link(const std::string& path, std::string& text) {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return false;
    if (static_cast<size_t>(n) < buffer.size()) {
      text.assign(buffer.data(), static_cast<size_t>(n));
      return true;
    }
    if (buffer.size() > 65536) {
      errno = ENAMETOOLONG;
      return false;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Where a write to `path` lands. A symbolic link is written through: the user linked the file
// to keep one copy (in the game's folder, say), so the link stays and its target gets the new
// contents. A relative target counts from the link's folder; a dangling link names the file to
// create. 0 or errno (ELOOP for a chain that does not end).
int written_target(const std::string& path, std::string& target) {
  constexpr int kMostLinks = 40;  // as many links in a row as the system itself follows
  target = path;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    std::string named;
    if (!read_link(target, named)) return errno;
    if (named.empty()) return ENOENT;
    if (named[0] != '/') {
      std::string folder, name;
      split_path(target, folder, name);
      named = join(folder, named);
    }
    target = named;
  }
  return ELOOP;
}

// A file the user has write-protected is never replaced: the rename that puts a new file in
// place asks only the folder's permission, so the file's own is asked here. A file without any
// write bit counts as protected even for the superuser, whom access() lets through, as a DOS
// read-only attribute stopped every program.
bool write_protected(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

// Writes all of `bytes`, through short writes and interruptions; 0 or errno.
int write_all(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// A replaced file keeps its permissions; a new one gets the usual ones less the umask.
mode_t mode_for(const std::string& target, bool& keep_existing) {
  struct stat st;
  keep_existing = stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  return keep_existing ? (st.st_mode & 0777) : 0666;
}

// A temporary name for `name`: "." (hidden, like every dot-name, from the editor's listings),
// as much of the name as fits, "~" and four letters or digits drawn from `token`. It is at most
// four bytes longer than the name (five for a one-byte name) and never longer than the longest
// name a folder takes, so any name the file system accepts can also be saved through it.
constexpr size_t kTokenLength = 4;
constexpr const char* kTokenLetters = "0123456789abcdefghijklmnopqrstuvwxyz";

// The temporary name without its token: "." and as much of the name as fits, then "~".
std::string temp_stem(const std::string& name, size_t longest_name) {
  const size_t longest = std::min(name.size() + 4, longest_name);
  size_t keep = longest > kTokenLength + 2 ? longest - kTokenLength - 2 : 0;
  // A cut inside a character of several bytes would leave half of it behind.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return "." + name.substr(0, keep) + "~";
}

std::string temp_name(const std::string& name, size_t longest_name, uint64_t token) {
  std::string temp = temp_stem(name, longest_name);
  for (size_t i = 0; i < kTokenLength; ++i, token /= 36) temp += kTokenLetters[token % 36];
  return temp;
}

// True when `entry` is a name temp_name gives `name` with some token, whatever the case of the
// name (the file saved may be spelled otherwise on disk than in the editor).
bool is_temp_name_of(const std::string& entry, const std::string& name, size_t longest_name) {
  const std::string stem = temp_stem(name, longest_name);
  if (entry.size() != stem.size() + kTokenLength ||
      !same_ignoring_case(entry.substr(0, stem.size()), stem))
    return false;
  return entry.find_first_not_of(kTokenLetters, stem.size()) == std::string::npos;
}

// The longest name `folder` takes, in bytes.
size_t longest_name(const std::string& folder) {
  const long most = pathconf(folder_or_current(folder).c_str(), _PC_NAME_MAX);
  return static_cast<size_t>(most > 0 ? most : kCommonLongestName);
}

// Mixes the bits of `x` well (splitmix64), so near-equal seeds give unrelated tokens.
uint64_t mixed(uint64_t x) {
  x += 0x9E3779B97F4A7C15u;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  return x ^ (x >> 31);
}

// Opens a new temporary file beside `target`. The short name leaves no room for a process id,
// so its token comes from the process id, the clock and the attempt number, and a name that is
// taken (by another run or a leftover) is simply passed over.
int open_temp_beside(const std::string& target, mode_t mode, std::string& temp, int& error) {
  std::string folder, name;
  split_path(target, folder, name);
  // A name the folder cannot take fails now, before a temporary file that could never be
  // renamed to it is written.
  const size_t longest = longest_name(folder);
  if (name.size() > longest) {
    error = ENAMETOOLONG;
    return -1;
  }
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t seed =
      (uint64_t(getpid()) << 40) ^ (uint64_t(now.tv_sec) * 1000000000u) ^ uint64_t(now.tv_nsec);
  for (uint64_t attempt = 0; attempt < 1000; ++attempt) {
    const std::string candidate = join(folder, temp_name(name, longest, mixed(seed + attempt)));
    const int fd =
        open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      temp = candidate;
      note_entry(candidate, true);
      return fd;
    }
    if (errno != EEXIST) {
      error = errno;
      return -1;
    }
  }
  error = EEXIST;
  return -1;
}

int remove_matching(const std::string& path) {
  std::string folder, pattern;
  split_path(path, folder, pattern);
  if (!folder.empty() && !is_directory(folder)) return kPathNotFound;
  const FolderListing listing = list_matching(folder, pattern);
  if (listing.files.empty()) return kFileNotFound;
  int result = kFileOk;
  for (const std::string& name : listing.files) {
    const std::string file = join(folder, name);
    if (unlink(file.c_str()) == 0)
      note_entry(file, false);
    else if (result == kFileOk)
      result = file_error(errno, file);
  }
  return result;
}

}  // namespace

KeptFolderNames::KeptFolderNames() {
  if (kept_names != nullptr) return;  // an outer one keeps them already
  folders_ = std::make_unique<Folders>();
  kept_names = folders_.get();
}

KeptFolderNames::KeptFolderNames(const FolderEntries& listing) : KeptFolderNames() {
  if (folders_ != nullptr) folders_->listing = &listing;
}

KeptFolderNames::~KeptFolderNames() {
  if (folders_ != nullptr) kept_names = nullptr;
}

size_t KeptFolderNames::folders_read() const {
  return folders_ != nullptr ? folders_->readings : 0;
}

void note_entry_made(const std::string& host_path) { note_entry(host_path, true); }

void survive_failed_writes() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
  sigaction(SIGPIPE, &ignore, nullptr);
}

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

std::string current_directory() {
  std::string buffer(256, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > 65536) return "";
    buffer.resize(buffer.size() * 2);
  }
  std::string path = buffer.c_str();
  if (!path.empty() && path[0] == '/') path.erase(0, 1);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

char current_drive() { return 'C'; }
int drive_count() { return 0; }
void change_drive(char) {}

int change_directory(const std::string& dos_path) {
  const std::string path = resolve_path(dos_path);
  if (path.empty()) return kPathNotFound;
  if (chdir(path.c_str()) != 0) return error_code(errno, kPathNotFound);
  return kFileOk;
}

std::string resolve_path(const std::string& dos_path) { return resolve_components(dos_path, true); }

namespace {

// Appends `part` to the path `out` as join does, in place, so that a long path costs its length
// once rather than once for every component.
void append_component(std::string& out, const std::string& part) {
  if (!out.empty() && out.back() != '/') out += '/';
  out += part;
}

std::string resolve_components(const std::string& dos_path, bool match_last) {
  std::string path = dos_path;
  std::replace(path.begin(), path.end(), '\\', '/');
  // This system has one drive, so a drive letter ("C:\GAMES", "c:bat") names nothing more.
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
    path.erase(0, 2);
  std::string out = !path.empty() && path[0] == '/' ? "/" : "";
  // A name that is there as written has every folder on its way there as written too: one
  // look at the whole name instead of one for each folder.
  bool look_up = !exists(path);  // once a component is missing, nothing below it can exist
  size_t start = 0;
  std::string part;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    part.assign(path, start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const bool last = start > path.size();
    // No path longer than the system takes exists: looking past that length would cost a
    // look-up as long as the path for every component.
    if (out.size() + part.size() >= kLongestHostPath) look_up = false;
    if (look_up && (match_last || !last) && part != "." && part != "..") {
      const size_t before = out.size();
      append_component(out, part);
      const bool there = exists(out);
      out.resize(before);
      std::string found;
      if (!there && find_ignoring_case(out, part, found)) part = found;
      if (!there && found.empty()) look_up = false;
    }
    append_component(out, part);
  }
  return out;
}

}  // namespace

std::string host_path_for(const std::string& dos_path, NameCase how) {
  if (how == NameCase::any) return resolve_path(dos_path);
  std::string path = dos_path;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
    path.erase(0, 2);
  return path;
}

int read_whole_file(const std::string& dos_path, std::vector<uint8_t>& bytes) {
  return read_file_at_most(dos_path, SIZE_MAX, bytes);
}

int read_file_at_most(const std::string& dos_path, size_t limit, std::vector<uint8_t>& bytes) {
  const std::string path = resolve_path(dos_path);
  if (path.empty()) return kPathNotFound;
  // Non-blocking, so that a name typed for a pipe or device cannot hang the editor at the
  // open; anything but a regular file is then refused.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return file_error(errno, path);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return kPathFileAccess;
  }
  // The size on disk refuses a long file before anything is read; a file that grows while it is
  // read is stopped one byte past the limit.
  if (static_cast<uint64_t>(st.st_size) > limit) {
    close(fd);
    return kFileTooLarge;
  }
  const size_t most = limit == SIZE_MAX ? SIZE_MAX : limit + 1;
  std::vector<uint8_t> data;
  int error = 0;
  try {
    data.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[65536];
    while (data.size() < most) {
      const ssize_t n = read(fd, chunk, std::min(sizeof chunk, most - data.size()));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      if (n <= 0) break;
      data.insert(data.end(), chunk, chunk + n);
    }
  } catch (const std::bad_alloc&) {
    error = ENOMEM;
  }
  close(fd);
  if (error != 0) return file_error(error, path);
  if (data.size() > limit) return kFileTooLarge;
  bytes = std::move(data);
  return kFileOk;
}

int write_temp_file(const std::string& dos_path, const std::vector<uint8_t>& bytes,
                    std::string& temp_path, NameCase how) {
  temp_path.clear();
  const std::string path = host_path_for(dos_path, how);
  std::string target;
  if (const int error = written_target(path, target); error != 0) return file_error(error, path);
  std::string folder, name;
  split_path(target, folder, name);
  if (name.empty()) return kPathNotFound;
  if (write_protected(target)) return kPermissionDenied;
  bool keep_mode = false;
  const mode_t mode = mode_for(target, keep_mode);
  int error = 0;
  const int fd = open_temp_beside(target, mode, temp_path, error);
  if (fd < 0) return file_error(error, target);
  if (keep_mode) fchmod(fd, mode);  // the umask must not narrow a replaced file's permissions
  error = write_all(fd, bytes);
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return kFileOk;
  // Nothing half-written stays behind; the name still tells the caller what was tried.
  if (unlink(temp_path.c_str()) == 0) note_entry(temp_path, false);
  return file_error(error, target);
}

int sync_file(const std::string& dos_path, NameCase how) {
  const std::string path = host_path_for(dos_path, how);
  if (path.empty()) return kFileNotFound;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return file_error(errno, path);
  int error = fsync(fd) != 0 ? errno : 0;
  if (close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? kFileOk : file_error(error, path);
}

int commit_file(const std::string& temp_path, const std::string& dos_path, NameCase how) {
  const std::string from = host_path_for(temp_path, how), path = host_path_for(dos_path, how);
  if (from.empty() || path.empty()) return kPathNotFound;
  std::string to;
  if (const int error = written_target(path, to); error != 0) return file_error(error, path);
  if (rename(from.c_str(), to.c_str()) != 0) return file_error(errno, exists(from) ? to : from);
  note_entry(from, false);
  note_entry(to, true);
  return kFileOk;
}

namespace {

// The real path of the folder `path` ("" for the current one); "" when it cannot be told.
std::string real_folder(const std::string& path) {
  char* real = realpath(folder_or_current(path).c_str(), nullptr);
  if (real == nullptr) return "";
  std::string out = real;
  free(real);
  return out;
}

bool within(const std::string& real_path, const std::string& real_root) {
  if (real_root == "/") return true;
  return real_path == real_root ||
         (real_path.size() > real_root.size() && real_path[real_root.size()] == '/' &&
          real_path.compare(0, real_root.size(), real_root) == 0);
}

}  // namespace

bool written_outside(const std::string& dos_path, const std::string& dos_folder) {
  const std::string path = resolve_path(dos_path);
  std::string target, folder, name;
  if (written_target(path, target) != 0) return true;
  split_path(target, folder, name);
  const std::string root = real_folder(dos_folder.empty() ? "" : resolve_path(dos_folder));
  // A folder that is not there yet (a new frame folder) is made inside the enemy's folder.
  if (!is_directory(folder_or_current(folder))) return target != path;
  const std::string real = real_folder(folder);
  return root.empty() || real.empty() || !within(real, root);
}

void sync_folder_of(const std::string& dos_path, NameCase how) {
  std::string target, folder, name;
  if (written_target(host_path_for(dos_path, how), target) != 0) return;
  split_path(target, folder, name);
  const int fd = open(folder_or_current(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

int write_whole_file(const std::string& dos_path, const std::vector<uint8_t>& bytes) {
  std::string temp;
  int code = write_temp_file(dos_path, bytes, temp);
  if (code != kFileOk) return code;
  code = sync_file(temp);
  if (code == kFileOk) code = commit_file(temp, dos_path);
  if (code != kFileOk) {
    const std::string left = resolve_path(temp);
    if (unlink(left.c_str()) == 0) note_entry(left, false);
    return code;
  }
  sync_folder_of(dos_path);
  return kFileOk;
}

bool is_temp_file_name(const std::string& name) {
  if (name.size() < kTokenLength + 2 || name[0] != '.' ||
      name[name.size() - kTokenLength - 1] != '~')
    return false;
  return name.find_first_not_of(kTokenLetters, name.size() - kTokenLength) == std::string::npos;
}

int remove_file(const std::string& dos_path, NameCase how) {
  const std::string path = host_path_for(dos_path, how);
  if (path.empty()) return kFileNotFound;
  std::string folder, name;
  split_path(path, folder, name);
  // "BAT\*.*" removes every listed file of the folder, as the frame folder is cleared.
  if (has_wildcard(name) && !exists(path)) return remove_matching(path);
  if (unlink(path.c_str()) != 0) return file_error(errno, path);
  note_entry(path, false);
  return kFileOk;
}

int make_directory(const std::string& dos_path, NameCase how) {
  const std::string path = host_path_for(dos_path, how);
  if (path.empty()) return kPathNotFound;
  if (mkdir(path.c_str(), 0777) != 0) return error_code(errno, kPathNotFound);
  note_entry(path, true);
  return kFileOk;
}

int remove_directory(const std::string& dos_path, NameCase how) {
  const std::string path = host_path_for(dos_path, how);
  if (path.empty()) return kPathNotFound;
  if (rmdir(path.c_str()) != 0) return error_code(errno, kPathNotFound);
  note_entry(path, false);
  return kFileOk;
}

bool file_exists(const std::string& dos_path, NameCase how) {
  struct stat st;
  const std::string path = host_path_for(dos_path, how);
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool special_file_exists(const std::string& dos_path, NameCase how) {
  struct stat st;
  const std::string path = host_path_for(dos_path, how);
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
         !S_ISDIR(st.st_mode);
}

bool file_read_only(const std::string& dos_path, NameCase how) {
  const std::string path = host_path_for(dos_path, how);
  return !path.empty() && write_protected(path);
}

bool directory_exists(const std::string& dos_path, NameCase how) {
  return is_directory(host_path_for(dos_path, how));
}

std::vector<std::string> list_directory(const std::string& dos_path) {
  const std::string path = resolve_path(dos_path);
  if (!dos_path.empty() && path.empty()) return {};
  return folder_names(path);
}

void remove_leftover_temps(const std::string& dos_folder, const std::vector<std::string>& names) {
  const std::string folder = dos_folder.empty() ? "" : resolve_path(dos_folder);
  if (!dos_folder.empty() && (folder.empty() || !is_directory(folder))) return;
  const size_t longest = longest_name(folder);
  for (const std::string& entry : hidden_names(folder)) {
    for (const std::string& name : names) {
      if (!is_temp_name_of(entry, name, longest)) continue;
      const std::string path = join(folder, entry);
      struct stat st;
      if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0)
        note_entry(path, false);
      break;
    }
  }
}
