// Not built yet: every operation here does nothing.
#include "files/file_browser.h"

void open_dialog(Editor&) {}
void save_as_dialog(Editor&) {}
