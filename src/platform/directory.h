// Directory and file services over the operating system. The editor names paths the DOS way
// ("BAT\a0.spr"); here "\" becomes "/" and an existing file or folder is found whatever the case
// of its name. Failures come back as the editor's error codes instead of exceptions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Error codes in the common numbering the editor's error handler understands.
enum FileError : int {
  kFileOk = 0,
  kOutOfMemory = 7,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kInputPastEnd = 62,
  kFileTooLarge = 63,  // longer than a file of its kind can be: refused before it is read
  kDiskFull = 61,
  kPermissionDenied = 70,
  kPathFileAccess = 75,
  kPathNotFound = 76,
};

constexpr int kAttributeDirectory = 16;
constexpr int kAttributeArchive = 32;

// Makes a write that runs into a file-size limit or into a closed pipe fail with an error
// (EFBIG, EPIPE) instead of ending the program, so that such a save fails like one onto a full
// disk and the document in memory is kept. Called once, when the program starts.
void survive_failed_writes();

// One reading of a folder for find_file: ".", "..", the folders, then the files, each part in
// listing order, with what the folder was like when it was read.
struct FolderEntries {
  std::string folder;
  bool read = false;  // the stamp below is the folder's (false again once forget_listing)
  // Read when the folder's last change lay longer before than its times' resolution, so that
  // any later change moves them; an unsettled reading is read again at the next search.
  bool settled = false;
  uint64_t device = 0, inode = 0;
  std::pair<int64_t, int64_t> changed, modified;  // seconds and nanoseconds
  int64_t size = 0;
  std::vector<std::string> names;  // the files, then ".", ".." and the folders
  size_t file_count = 0;           // names before "."
  // The entries left out of `names` (hidden ones, and those neither a folder nor a file), in no
  // order: with them the reading holds every name, for KeptFolderNames to take.
  std::vector<std::string> unlisted;
};

// State of a find_file listing, kept by the caller between calls. The folder's entries are
// kept too: a new search in the same folder, while its change times and size are as they were,
// reuses them instead of reading and sorting the folder again.
// The names of a reading are kept in the order the folder gives them; a search puts its
// results in name order only as far as they are asked for (the file dialog shows a few hundred
// of a folder that may hold a hundred thousand).
struct MatchedEntries {
  std::string pattern;
  int attribute_mask = 0;
  std::vector<uint32_t> results;  // indices into FolderEntries::names
  size_t sorted = 0;              // results[0, sorted) are in name order, the rest after them
};
struct DirectorySearch {
  FolderEntries kept;
  std::vector<MatchedEntries> matched;  // the searches made in `kept` so far
  size_t current = 0;                   // the search under way, an index into `matched`
  size_t next = 0;
  bool active = false;
};

// The next entry matching `pattern` (a DOS pattern such as "*.kve", case-insensitive) with the
// attribute mask: 16 lists ".", "..", then folders by name; 32 lists regular files by name. An
// empty pattern continues the last search; the empty string means no further entry.
std::string find_file(DirectorySearch& search, const std::string& pattern, int attribute_mask);
// The kept listing is read again at the next search: this program has written into its folder,
// and a file system whose times are coarse, or those of another machine, might not show it.
void forget_listing(DirectorySearch& search);
bool dos_pattern_matches(const std::string& pattern, const std::string& name);

std::string current_directory();  // absolute, without the leading "/", with "\" separators
char current_drive();             // always 'C'
int drive_count();                // 0: no drive letters on this system
void change_drive(char letter);   // no drives to change to: does nothing
int change_directory(const std::string& dos_path);  // 0 or an error code

// A DOS-style path as the operating system path for it: "\" becomes "/", and every component
// that already exists under another case is spelled as it is on disk. The exact name is tried
// first; only a missing one makes its folder be read.
std::string resolve_path(const std::string& dos_path);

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

// How the functions below take a name: the editor's own DOS-style names are found whatever
// their case; the names a command line gives are the host's and are taken as written (only "\"
// still separates folders), so an output "Out.png" never lands on an existing "OUT.PNG".
enum class NameCase { any, exact };
// `dos_path` as the host path it stands for, the way `how` says.
std::string host_path_for(const std::string& dos_path, NameCase how);

int read_whole_file(const std::string& dos_path, std::vector<uint8_t>& bytes);
// As read_whole_file, but a file longer than `limit` bytes is refused with kFileTooLarge after
// at most `limit` + 1 bytes were read, so no size on disk decides how much memory a read takes.
int read_file_at_most(const std::string& dos_path, size_t limit, std::vector<uint8_t>& bytes);
// Writes `bytes` to a temporary file beside `dos_path` and leaves it for sync_file and
// commit_file; returns 0 or an error code. The temporary name is returned in `temp_path`: it
// is hidden and at most a few bytes longer than the target's, never longer than the folder
// takes, so every name that fits can be saved; a name too long for the folder fails here. A
// target that is write-protected (file_read_only) is refused with kPermissionDenied and
// nothing is written.
int write_temp_file(const std::string& dos_path, const std::vector<uint8_t>& bytes,
                    std::string& temp_path, NameCase how = NameCase::any);
// True for a name write_temp_file gives some file: "." + a name + "~" + four of 0-9 and a-z.
bool is_temp_file_name(const std::string& name);
// Puts a written file's bytes on the disk itself (fsync); 0 or an error code.
int sync_file(const std::string& dos_path, NameCase how = NameCase::any);
// Renames the temporary file over `dos_path` in one step. Both follow a symbolic link at
// `dos_path` (a chain of them, relative ones from the link's folder) to the file it names: that
// file is written, in its own folder, and the link stays.
int commit_file(const std::string& temp_path, const std::string& dos_path,
                NameCase how = NameCase::any);
// True when a write to `dos_path` would land outside the folder `dos_folder` ("" for the current
// one): `dos_path` is a symbolic link, or lies in a folder reached through one, whose file (as
// commit_file follows it) is elsewhere, or is a link that cannot be followed to its end. A
// shared folder must not aim a save at another file the user can write.
bool written_outside(const std::string& dos_path, const std::string& dos_folder);
// Makes the renames into the folder of the file `dos_path` names (through links, as
// commit_file) last through a power cut. Some file systems cannot sync a folder; the rename has
// happened anyway, so that is no failure.
void sync_folder_of(const std::string& dos_path, NameCase how = NameCase::any);
// All four in turn: written, synced, renamed into place, the rename made to last.
int write_whole_file(const std::string& dos_path, const std::vector<uint8_t>& bytes);
int remove_file(const std::string& dos_path, NameCase how = NameCase::any);
// Removes from `dos_folder` ("" for the current one) the files that write_temp_file names for
// any of `names` (a save that was ended before it renamed them left them).
void remove_leftover_temps(const std::string& dos_folder, const std::vector<std::string>& names);
int make_directory(const std::string& dos_path, NameCase how = NameCase::any);
int remove_directory(const std::string& dos_path,
                     NameCase how = NameCase::any);  // only if empty
bool file_exists(const std::string& dos_path, NameCase how = NameCase::any);
bool directory_exists(const std::string& dos_path, NameCase how = NameCase::any);
// Something that is neither a regular file nor a folder (a pipe, a device, a socket, or a link
// to one) stands at `dos_path`: a write must not put a file in its place.
bool special_file_exists(const std::string& dos_path, NameCase how = NameCase::any);
// An existing file (or the file a link names) that the user may not write: no write bit at
// all, or none that lets this user write it. Such a file is kept as it is by write_temp_file.
bool file_read_only(const std::string& dos_path, NameCase how = NameCase::any);
std::vector<std::string> list_directory(const std::string& dos_path);  // names, sorted
