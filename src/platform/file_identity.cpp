#include "platform/file_identity.h"

#include <filesystem>

#include "platform/directory.h"
#include "platform/host_fs_path.h"

namespace fs = std::filesystem;

namespace {

// Where a name leads: absolute, links of its existing part followed, "." and ".." resolved.
fs::path place_of(const fs::path& name) {
  std::error_code ec;
  fs::path absolute = fs::absolute(name, ec);
  if (ec) absolute = name;
  const fs::path place = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : place;
}

bool same_place(const fs::path& pa, const fs::path& pb) {
  std::error_code ea, eb;
  if (fs::exists(pa, ea) && fs::exists(pb, eb)) {
    std::error_code ec;
    return fs::equivalent(pa, pb, ec);
  }
  return place_of(pa) == place_of(pb);
}

}  // namespace

bool names_same_file(const std::string& a, const std::string& b) {
  return same_place(host_fs_path(resolve_path(a)), host_fs_path(resolve_path(b)));
}

bool output_same_file(const std::string& output, const std::string& b) {
  return same_place(host_fs_path(host_path_for(output, NameCase::exact)),
                    host_fs_path(resolve_path(b)));
}
