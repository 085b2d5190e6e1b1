/*
 * Both answers come from asking the system for a folder's real path, through realpath or getcwd.
 */
#include "platform/folder_state.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/directory.h"

bool is_root_folder(const std::string& dos_folder) {
  const std::string path = dos_folder.empty() ? "." : resolve_path(dos_folder);
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return false;  // a folder that is not there is no root
  const bool root = std::string(real) == "/";
  std::free(real);
  return root;
}

bool current_folder_deleted() {
  char buffer[PATH_MAX];
  // Other failures, such as a path too long for the buffer (ERANGE), do not count as deleted.
  return getcwd(buffer, sizeof buffer) == nullptr && errno == ENOENT;
}
