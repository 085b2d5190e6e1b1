// What the exports and imports share: the names of per-frame files, the enemy's palette as the
// pictures show it, the frame time of the animations, and writing an output file safely.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/editor.h"
#include "files/file_replacement.h"
#include "files/file_services.h"
#include "platform/indexed_image.h"

// What file a name leads to, as a text that two names share exactly when they lead to one file
// (platform/file_identity.h on the real disk). `output`: a name the command writes, taken as
// written; else a name it reads. Each name's identity is asked once and compared as text, so a
// command of many files costs one look at each.
using FileIdentity = std::function<std::string(const std::string& name, bool output)>;

// The placeholders of a per-frame name: "walk-{frame}.png" names walk-0.png, walk-1.png ...;
// {frame1} counts from 1, and a width after a colon pads with zeros ({frame:02} gives 07).
constexpr const char* kFramePlaceholder = "{frame}";
bool has_frame_placeholder(const std::string& pattern);
// Every frame placeholder replaced by the frame's number, and {title} by `title`.
std::string frame_file_name(const std::string& pattern, int frame, const std::string& title = "");
// "" when every placeholder of `pattern` is one of those above, else the first one that is not.
std::string unknown_placeholder(const std::string& pattern);

// The 256 colours as the window shows them: each 6-bit component widened to 8 bits.
Palette8 widened_palette(const Palette& palette);

// The time a frame stays when the enemy plays at `frame_delay` passes of 1/70 s (a delay below
// one pass plays as one, as the play button does), in milliseconds and in hundredths, rounded.
// Neither is ever a tie: 1000 d / 70 and 100 d / 70 are never a whole number and a half.
int frame_milliseconds(int frame_delay);
int frame_hundredths(int frame_delay);

// Writes every output the way Save writes an enemy's files (files/file_replacement): each to a
// synced temporary file, none renamed over its target until all are written, and the ones
// already replaced put back when a rename fails, so a failure part way (no folder, a folder in
// the way, a write-protected file, a full disk) leaves every old file as it was and no new one.
// A pipe or device node (or a link to one) named for an output is refused: "NAME: not a regular
// file". "" or why, naming the file.
std::string write_output_files(const FileServices& disk, const std::vector<FileToWrite>& outputs);

// How a file is named from another (a JSON naming its sheet): the way from the other's folder,
// "s.png" when both lie in one folder, "../a/s.png" from a folder beside "a".
std::string name_seen_from(const std::string& path, const std::string& from);
// The same for many files, each folder worked out once.
std::vector<std::string> names_seen_from(const std::vector<std::string>& paths,
                                         const std::string& from);

// Bytes as text of the characters with those numbers (Latin-1) in UTF-8, and back; false when
// the text is not UTF-8 or holds a character beyond 255. Enemy texts are bytes; JSON holds text.
std::string latin1_to_utf8(const std::string& bytes);
bool utf8_to_latin1(const std::string& text, std::string& bytes);
