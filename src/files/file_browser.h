// The editor's own file browser in its Open and Save As variants.
#pragma once

#include <string>

#include "core/editor.h"

void open_dialog(Editor& ed);
void save_as_dialog(Editor& ed);
// The browser listing the files that match `pattern` ("*.png"), for a file to read: the name
// confirmed (in the folder the browser is left in), "" after Cancel or Esc.
std::string choose_file_dialog(Editor& ed, const std::string& pattern);
