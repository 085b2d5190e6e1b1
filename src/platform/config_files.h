// The folder of the editor's own view settings, and writing a small file there whole.
#pragma once

#include <cstddef>
#include <string>

// dabwick in $XDG_CONFIG_HOME, else ~/.config/dabwick; "" when neither can be told.
std::string default_config_folder();
// Reads a small file of the editor's own (view.ini, a recovery copy's info file) whole, never
// through a link and never from anything but a regular file of one link (a pipe would hang the
// start, a device never end), and only when it holds at most `limit` bytes: a folder shared by
// someone else may hold anything.
enum class PlainRead { ok, missing, not_regular, too_large, unreadable };
PlainRead read_plain_file(const std::string& path, size_t limit, std::string& text);
// Writes `text` to `path` (its folder made first) through a new file beside it, of a name of its
// own made with O_EXCL, that is renamed over it (a link at `path` is replaced, not written
// through), so a failure leaves the old file whole. False when anything failed.
bool replace_host_file(const std::string& path, const std::string& text);
