// Where the editor keeps its own files unless told: the XDG folders of the user.
#include <cstdlib>
#include <string>

#include "platform/config_files.h"
#include "platform/recovery_store.h"

std::string default_config_folder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative or empty value is passed over as if unset, so the result does not depend on the
  // current folder.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/dabwick";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/dabwick";
  return "";
}

// XDG_STATE_HOME=/s gives /s/dabwick/recovery. Callers must expect "" when neither variable holds
// an absolute path.
std::string default_recovery_root() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/dabwick/recovery";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/')
    return std::string(home) + "/.local/state/dabwick/recovery";
  return "";
}
