#include "platform/host_paths.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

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

std::vector<std::string> host_paths_seen_from(const std::vector<std::string>& paths,
                                              const std::string& from) {
  namespace fs = std::filesystem;
  // The folders as the system finds them, through any links ("lnk/.." is the folder above the
  // one the link names, not the folder holding the link); the file's own name as given. Each
  // folder is found once, however many of the files it holds.
  std::vector<std::string> seen;
  std::error_code ec;
  const fs::path viewer = fs::weakly_canonical(fs::absolute(from, ec).parent_path(), ec);
  const bool no_viewer = static_cast<bool>(ec);
  std::unordered_map<std::string, std::optional<fs::path>> folders;
  for (const std::string& path : paths) {
    const fs::path target = fs::absolute(path, ec);
    if (no_viewer || ec || !target.has_filename()) {
      seen.push_back(path);
      continue;
    }
    auto found = folders.find(target.parent_path().string());
    if (found == folders.end()) {
      const fs::path folder = fs::weakly_canonical(target.parent_path(), ec);
      found = folders
                  .emplace(target.parent_path().string(),
                           ec ? std::nullopt : std::optional<fs::path>(folder))
                  .first;
    }
    if (!found->second) {
      seen.push_back(path);
      continue;
    }
    const fs::path whole = *found->second / target.filename();
    const fs::path relative = whole.lexically_relative(viewer);
    seen.push_back(relative.empty() ? whole.generic_string() : relative.generic_string());
  }
  return seen;
}

std::string host_path_seen_from(const std::string& path, const std::string& from) {
  return host_paths_seen_from({path}, from)[0];
}

bool host_path_exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() !=
             std::filesystem::file_type::not_found &&
         !ec;
}
