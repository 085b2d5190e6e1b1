// A recovery folder removed with all it holds (its Windows form waits for files still open).
#include <filesystem>
#include <system_error>

#include "platform/host_fs_path.h"
#include "platform/recovery_store.h"

void remove_tree(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(host_fs_path(path), ec);
}
