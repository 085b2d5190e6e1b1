// Not built yet: every operation here does nothing.
#include "files/settings_file.h"

void read_settings(Editor&) {}
void write_settings_file(Editor&) {}
