// Not built yet: every operation here does nothing.
#include "platform/backends.h"

std::unique_ptr<DisplayBackend> make_script_backend(std::vector<ScriptFrame>) { return nullptr; }
bool write_screenshot(const std::string&, const Layer&, const DisplayPalette&) { return false; }
