// Where the editor keeps its own files on Windows unless told: the user's known folders, the
// roaming application data (%APPDATA%) for the view's settings and the local one
// (%LOCALAPPDATA%) for the recovery copies, which belong to this machine.
#include <windows.h>
// windows.h first: shlobj.h needs its types.
#include <shlobj.h>

#include <string>

#include "platform/config_files.h"
#include "platform/recovery_store.h"
#include "platform/windows/wide_paths.h"

namespace {

std::string known_folder(const KNOWNFOLDERID& id, const char* below) {
  PWSTR path = nullptr;
  const bool found = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK;
  const std::string folder = found ? program_path(path) : "";
  CoTaskMemFree(path);
  return folder.empty() ? "" : folder + below;
}

}  // namespace

std::string default_config_folder() { return known_folder(FOLDERID_RoamingAppData, "/dabwick"); }

std::string default_recovery_root() {
  return known_folder(FOLDERID_LocalAppData, "/dabwick/recovery");
}
