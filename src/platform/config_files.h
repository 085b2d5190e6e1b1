// The folder of the editor's own view settings, and writing a small file there whole.
#pragma once

#include <string>

// dabwick in $XDG_CONFIG_HOME, else ~/.config/dabwick; "" when neither can be told.
std::string default_config_folder();
// Writes `text` to `path` (its folder made first) through a file beside it that is renamed over
// it, so a failure leaves the old file whole. False when anything failed.
bool replace_host_file(const std::string& path, const std::string& text);
