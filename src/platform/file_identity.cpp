/*
 * Builds comparable texts for names: stat settles files that exist, and for the rest the folder's
 * resolved place is joined to the last part.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/directory.h"

namespace fs = std::filesystem;

namespace {

// Where a name leads: absolute, links of its existing part followed, "." and ".." resolved.
fs::path place_of(const fs::path& name) {
  std::error_code ec;
  fs::path absolute = fs::absolute(name, ec);
  if (ec) absolute = name;
  const fs::path place = fs::weakly_canonical(absolute, ec);
  // When links cannot be followed, ".." is still folded away, but by text alone.
  return ec ? absolute.lexically_normal() : place;
}

std::string place_identity(FileIdentities& kept, const fs::path& path) {
  const fs::path leaf = path.filename();
  // With "a/..", joining the leaf to the folder's place would leave ".." unresolved, so the whole
  // path is resolved.
  if (leaf.empty() || leaf == "." || leaf == "..") return "place " + place_of(path).string();
  const std::string folder = path.parent_path().string();
  auto found = kept.folders.find(folder);
  // A bare name has an empty folder, resolved as "." but kept under "". Kept places are not
  // renewed if a folder's links change.
  if (found == kept.folders.end())
    found = kept.folders.emplace(folder, place_of(folder.empty() ? "." : folder).string()).first;
  return "place " + (fs::path(found->second) / leaf).string();
}

}  // namespace

std::string file_identity(FileIdentities& kept, const std::string& name, bool output) {
  const std::string host = output ? host_path_for(name, NameCase::exact) : resolve_path(name);
  struct stat st {};
  // Hard links share this text too. Creating the file turns its "place" text into a "file" one, so
  // identities from before and after do not match.
  if (::stat(host.c_str(), &st) == 0)
    return "file " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
  return place_identity(kept, host);
}

bool names_same_file(const std::string& a, const std::string& b) {
  FileIdentities kept;
  return file_identity(kept, a, false) == file_identity(kept, b, false);
}
