// How much of a file each kind of read takes at most. A file longer than any file of its kind
// can sensibly be is refused after reading at most its limit, so a huge or sparse file named by
// mistake costs neither the memory nor the time of reading it whole.
#pragma once

#include <cstddef>
#include <string>

// A frame image: its 7-byte header and the 64,004 bytes of the buffer loading reads it into.
constexpr size_t kFrameImageFileLimit = 7 + 64004;
// Texts and small tables: an enemy file, a palette, the settings file, the name list.
constexpr size_t kTextFileLimit = size_t{1} << 20;
// A PNG to import (42 frames at scale 8 compress into far less).
constexpr size_t kPictureFileLimit = size_t{64} << 20;
// The JSON of a sheet.
constexpr size_t kSheetDataFileLimit = size_t{16} << 20;
// A save journal (files/save_journal.h): more than a save of every frame writes, far less than
// would cost a reader anything to refuse.
constexpr size_t kJournalLimit = size_t{64} << 10;

// Why a read failed, as the commands word it after the file's name: "not there", "may not be
// read", "not a file", "too large (over 1 MB)", "out of memory", "could not be read". `limit` is
// the limit the read was given.
std::string read_failure(int code, size_t limit);
// "1 MB" or "64,011 bytes".
std::string size_text(size_t bytes);
