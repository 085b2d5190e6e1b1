// Not built yet: every operation here does nothing.
#include "platform/backends.h"

std::unique_ptr<DisplayBackend> make_window_backend(std::vector<ScriptFrame>*, const std::string&, std::string& m) { m = "not built"; return nullptr; }
