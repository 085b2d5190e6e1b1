// Files named the host's way, as the command line gives them (no DOS separators, no case
// matching): the script a run reads and the screenshots it writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The whole file as text; false when it cannot be opened or read.
bool read_host_file(const std::string& path, std::string& text);
// The whole file as bytes when it holds at most `limit` of them; false when it cannot be opened
// or read, or is longer (no more than `limit` + 1 bytes are read to tell).
bool read_host_file_at_most(const std::string& path, size_t limit, std::vector<uint8_t>& bytes);
// `path` made absolute against the current directory; unchanged when that fails.
std::string absolute_host_path(const std::string& path);
// The current directory as the host names it, for messages; empty when it cannot be told.
std::string host_current_directory();
// Makes `path` the current directory; false when it cannot be.
bool change_host_directory(const std::string& path);
// How the file `from` names `path` (as a JSON names its sheet): the way from the folder that
// holds `from` to `path` ("s.png" beside it, "../a/s.png" from a folder beside "a"), the folders
// taken as the system finds them, through links; `path` absolute when no such way can be told.
std::string host_path_seen_from(const std::string& path, const std::string& from);
// The same for many paths, each folder found once.
std::vector<std::string> host_paths_seen_from(const std::vector<std::string>& paths,
                                              const std::string& from);
// Whether anything (a file, a folder, a link) stands at `path`, named the host's way.
bool host_path_exists(const std::string& path);
