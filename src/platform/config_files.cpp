/*
 * Picks the settings folder from the environment, and replaces a file by renaming a finished
 * ".new" file over it.
 */
#include "platform/config_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

std::string default_config_folder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative or empty value is passed over and HOME is tried.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/dabwick";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/dabwick";
  return "";
}

bool replace_host_file(const std::string& path, const std::string& text) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const fs::path temporary = target.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the check, so that a write failing late, on a full disk say, still shows in
    // the stream.
    out.flush();
    if (!out) {
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, target, ec);
  if (ec) fs::remove(temporary, ec);
  return !ec;
}
