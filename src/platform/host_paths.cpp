#include "platform/host_paths.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/host_fs_path.h"

bool read_host_file(const std::string& path, std::string& text) {
  std::ifstream in(host_fs_path(path), std::ios::binary);
  if (!in) return false;
  // Read in blocks: a stream copied character by character costs a call per byte, which in
  // the page is a long script's whole start-up.
  std::string read;
  std::array<char, 1 << 16> block;
  while (in.read(block.data(), block.size()) || in.gcount() > 0)
    read.append(block.data(), static_cast<size_t>(in.gcount()));
  if (in.bad()) return false;
  text = std::move(read);
  return true;
}

std::string absolute_host_path(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(host_fs_path(path), ec);
  return ec ? path : host_fs_string(p);
}

std::string host_current_directory() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string() : host_fs_string(p);
}

bool change_host_directory(const std::string& path) {
  std::error_code ec;
  std::filesystem::current_path(host_fs_path(path), ec);
  return !ec;
}

std::string host_path_seen_from(const std::string& path, const std::string& from) {
  namespace fs = std::filesystem;
  // The folders as the system finds them, through any links ("lnk/.." is the folder above the
  // one the link names, not the folder holding the link); the file's own name as given.
  std::error_code ec;
  const fs::path target = fs::absolute(host_fs_path(path), ec);
  if (ec || !target.has_filename()) return path;
  const fs::path folder = fs::weakly_canonical(target.parent_path(), ec);
  if (ec) return path;
  const fs::path viewer =
      fs::weakly_canonical(fs::absolute(host_fs_path(from), ec).parent_path(), ec);
  if (ec) return path;
  const fs::path relative = (folder / target.filename()).lexically_relative(viewer);
  return relative.empty() ? host_fs_generic_string(folder / target.filename())
                          : host_fs_generic_string(relative);
}

bool host_path_exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(host_fs_path(path), ec).type() !=
             std::filesystem::file_type::not_found &&
         !ec;
}
