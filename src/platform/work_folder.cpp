#include "platform/work_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/window_program.h"

// The build gives the ways from each installed program's folder to the data (CMakeLists.txt).
#ifndef DABWICK_DATA_FROM_BIN
#define DABWICK_DATA_FROM_BIN "../share/dabwick"
#endif
#ifndef DABWICK_DATA_FROM_LIBEXEC
#define DABWICK_DATA_FROM_LIBEXEC "../../share/dabwick"
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kWorkFolderUnderData = "dabwick/enemies";

// An environment variable that names an absolute folder; "" otherwise (the XDG rule: a
// relative one is ignored).
std::string absolute_variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

bool anything_at(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Copies `from` to `to` through a file beside it that is renamed into place, so that a start
// cut short leaves no half a palette under the real name.
bool copy_whole(const fs::path& from, const fs::path& to) {
  const fs::path temporary = to.string() + ".new";
  std::error_code ec;
  fs::remove(temporary, ec);
  if (!fs::copy_file(from, temporary, ec)) return false;
  fs::rename(temporary, to, ec);
  if (ec) fs::remove(temporary, ec);
  return !ec;
}

}  // namespace

std::string installed_data_folder() {
  const std::string own = own_program_folder();
  if (own.empty()) return "";
  for (const char* way : {DABWICK_DATA_FROM_BIN, DABWICK_DATA_FROM_LIBEXEC}) {
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::path(own) / way, ec);
    if (!ec && fs::is_directory(folder, ec)) return folder.string();
  }
  return "";
}

WorkFolder prepare_work_folder(const std::string& data_folder,
                               const std::vector<std::string>& files) {
  WorkFolder w;
  const std::string home = absolute_variable("HOME");
  std::string data_home = absolute_variable("XDG_DATA_HOME");
  if (data_home.empty() && !home.empty()) data_home = home + "/.local/share";
  if (data_home.empty()) {
    w.failure = "neither XDG_DATA_HOME nor HOME names a folder";
    return w;
  }
  w.path = data_home + "/" + kWorkFolderUnderData;
  w.shown =
      !home.empty() && w.path.rfind(home + "/", 0) == 0 ? "~" + w.path.substr(home.size()) : w.path;
  std::error_code ec;
  if (!fs::is_directory(w.path, ec)) {
    fs::create_directories(w.path, ec);
    if (ec) {
      w.failure = "the folder " + w.path + " cannot be made (" + ec.message() + ")";
      return w;
    }
    w.made = true;
  }
  for (const std::string& name : files) {
    const fs::path target = fs::path(w.path) / name;
    if (anything_at(target)) continue;
    const fs::path source = fs::path(data_folder) / name;
    if (data_folder.empty() || !copy_whole(source, target)) {
      w.failure = data_folder.empty()
                      ? "the installed data (share/dabwick) is not beside the program"
                      : "'" + source.string() + "' cannot be copied to " + w.path;
      return w;
    }
  }
  return w;
}
