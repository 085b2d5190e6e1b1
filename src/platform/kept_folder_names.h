// Names of folders kept for the length of a command or a save, so that finding a name whatever
// its case reads each folder once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/folder_entries.h"

// While one of these lives, a folder read to find a name whatever its case is read once and its
// names kept, for the rest of a command or a save, so that a folder of many entries costs one
// reading, not one for every missing name. The names follow the changes made here (files
// written, renamed and removed, folders made and removed) and are read again when the folder's
// change times move for another reason. Each thread has its own; an inner one adds nothing.
class KeptFolderNames {
 public:
  KeptFolderNames();
  // As above, and the names of the folder `listing` is a reading of are taken from it instead
  // of being read again while the folder's identity, change times and size are still those of
  // the listing (the file dialog of Save As has just read the folder). `listing` must outlive
  // this; it may be read again meanwhile.
  explicit KeptFolderNames(const FolderEntries& listing);
  ~KeptFolderNames();
  KeptFolderNames(const KeptFolderNames&) = delete;
  KeptFolderNames& operator=(const KeptFolderNames&) = delete;
  // How many folders this one has read so far (an inner one reads none).
  size_t folders_read() const;
  struct Folders;

 private:
  std::unique_ptr<Folders> folders_;
};
// Tells the kept names that this program made the entry `host_path` (a host path, as given to
// the system) by other means than the functions here.
void note_entry_made(const std::string& host_path);

// What the other file services ask of the kept names. After this program added or removed
// `path`'s entry (a host path), the kept names of its folder follow, and take the folder's new
// times as theirs, so that the change of its own making does not make the folder be read again.
void note_entry(const std::string& path, bool added);
// The name as it is spelled in `folder`, if some entry there matches it whatever the case.
// Asked only when the exact name is missing. Without kept names it reads the folder in one
// pass, without sorting it.
bool find_ignoring_case(const std::string& folder, const std::string& name, std::string& found);
// The hidden names of a folder but "." and "..", in no order: from the kept names while a
// KeptFolderNames lives (the folder is then read at most once for everything a save asks),
// otherwise from one pass over the folder.
std::vector<std::string> hidden_names(const std::string& folder);
