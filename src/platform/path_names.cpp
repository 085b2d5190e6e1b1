// The names and paths every file service here works with.
#include "platform/path_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

// The sizes are compared first because std::equal reads as many characters of b as a has, and
// would run past the end of a shorter b.
bool same_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

// One pass over both: the first character that differs whatever the case decides, then the
// shorter name, then the exact spelling.
bool name_order(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const char x = lower(a[i]), y = lower(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Reached only by names that differ in case at most: "BAT" comes before "bat", and only
  // identical names compare as equal.
  return a < b;
}

bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

std::string join(const std::string& folder, const std::string& name) {
  // An empty folder means the current one; adding "/" to it would point at the root instead.
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

void split_path(const std::string& path, std::string& folder, std::string& name) {
  const size_t cut = path.rfind('/');
  if (cut == std::string::npos) {
    folder.clear();
    name = path;
  } else {
    // "/bat" gives "/" and "bat"; without the test for 0 its folder would be "", the current one.
    // "a/b/" gives "a/b" and an empty name.
    folder = cut == 0 ? "/" : path.substr(0, cut);
    name = path.substr(cut + 1);
  }
}

std::string folder_or_current(const std::string& folder) { return folder.empty() ? "." : folder; }

bool is_directory(const std::string& path) {
  struct stat st;
  // stat follows links, so a link to a folder counts as a folder here, while exists() looks at the
  // link itself.
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
  struct stat st;
  return !path.empty() && lstat(path.c_str(), &st) == 0;
}

namespace {

// A missing file is "file not found" when its folder exists, otherwise "path not found".
int missing_code(const std::string& path) {
  std::string folder, name;
  split_path(path, folder, name);
  return is_directory(folder_or_current(folder)) ? kFileNotFound : kPathNotFound;
}

}  // namespace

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
  // The folder is looked up only for ENOENT, the one error for which error_code returns its second
  // argument; for the others the kFileNotFound passed here has no effect.
  return error_code(error, error == ENOENT ? missing_code(path) : kFileNotFound);
}

bool hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }
