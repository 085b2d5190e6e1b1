// The kept names: one block of names and a hash table by the name whatever its case, for each
// folder read while a KeptFolderNames lives on this thread.
#include "platform/kept_folder_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "platform/path_names.h"

namespace {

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
  each_name_in(folder, [&](const std::string& name) { out.add(name); });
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

}  // namespace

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
