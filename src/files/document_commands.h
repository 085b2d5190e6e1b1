// Open, Save and Save As as the user meets them: the questions asked before a save that would
// replace another enemy or leave painted frames out, and the notices that say why something
// failed or what did not read.
#pragma once

#include <string>

#include "core/editor.h"
#include "files/file_services.h"

// Saves the document as `name`. `renaming` is true for Save As: a name whose enemy file exists
// and is not the document's own is then replaced only after a Yes. True when it was saved.
bool save_named(Editor& ed, const std::string& name, bool renaming);
bool save_named(Editor& ed, const std::string& name, bool renaming, const FileServices& disk);
// Opens `name` as the document. True when it was opened.
bool open_named(Editor& ed, const std::string& name);
bool open_named(Editor& ed, const std::string& name, const FileServices& disk);
