// Not built yet: every operation here does nothing.
#include "files/enemy_file.h"

FileResult save_document(Editor&) { return {false, "not built"}; }
FileResult load_document(Editor&) { return {false, "not built"}; }
