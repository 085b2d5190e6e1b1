// The editor's own file browser in its Open and Save As variants.
#pragma once

#include "core/editor.h"

void open_dialog(Editor& ed);
void save_as_dialog(Editor& ed);
