// The settings file "dabwik.prf" and the name list file it names.
#pragma once

#include "editor/editor.h"

void read_settings(Editor& ed);
void write_settings_file(Editor& ed);
