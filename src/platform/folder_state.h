// Questions about folders that the file dialogs ask before they act.
#pragma once

#include <string>

// True when `dos_folder` ("" for the current folder) is the root of the file system.
bool is_root_folder(const std::string& dos_folder);
// True when the current folder no longer exists (it was deleted while the editor was in it).
bool current_folder_deleted();
