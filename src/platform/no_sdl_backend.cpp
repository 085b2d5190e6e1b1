// Builds without SDL have no window: only headless scripted runs work.
#include "platform/backends.h"

std::unique_ptr<DisplayBackend> make_window_backend(Script*, const std::string&,
                                                    std::string& message) {
  message = "this build has no window; run it with --headless --script FILE";
  return nullptr;
}
