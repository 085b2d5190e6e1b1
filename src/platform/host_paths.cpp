#include "platform/host_paths.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <utility>

bool read_host_file(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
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

bool read_host_file_at_most(const std::string& path, size_t limit, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> read;
  std::array<char, 1 << 16> block;
  while (in.read(block.data(), block.size()) || in.gcount() > 0) {
    read.insert(read.end(), block.data(), block.data() + in.gcount());
    if (read.size() > limit) return false;
  }
  if (in.bad()) return false;
  bytes = std::move(read);
  return true;
}

std::string absolute_host_path(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? path : p.string();
}

std::string host_current_directory() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

bool change_host_directory(const std::string& path) {
  std::error_code ec;
  std::filesystem::current_path(path, ec);
  return !ec;
}

std::string host_path_seen_from(const std::string& path, const std::string& from) {
  namespace fs = std::filesystem;
  // The folders as the system finds them, through any links ("lnk/.." is the folder above the
  // one the link names, not the folder holding the link); the file's own name as given.
  std::error_code ec;
  const fs::path target = fs::absolute(path, ec);
  if (ec || !target.has_filename()) return path;
  const fs::path folder = fs::weakly_canonical(target.parent_path(), ec);
  if (ec) return path;
  const fs::path viewer = fs::weakly_canonical(fs::absolute(from, ec).parent_path(), ec);
  if (ec) return path;
  const fs::path relative = (folder / target.filename()).lexically_relative(viewer);
  return relative.empty() ? (folder / target.filename()).generic_string()
                          : relative.generic_string();
}

bool host_path_exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() !=
             std::filesystem::file_type::not_found &&
         !ec;
}
