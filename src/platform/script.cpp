// Not built yet: every operation here does nothing.
#include "platform/script.h"

bool parse_script(const std::string&, std::vector<ScriptFrame>&, std::string& m) { m = "not built"; return false; }
