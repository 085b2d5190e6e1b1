// The game's palette in the files other paint programs load: a GIMP palette (.gpl), a JASC
// palette (.pal, Paint Shop Pro's), a plain list of hex colours (.hex, one RRGGBB a line) and an
// Adobe colour table (.act). Every one holds all 256 colours in index order, each 6-bit
// component widened to 8 bits as the window shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/indexed_image.h"

enum class PaletteLayout { gimp, jasc, hex, act };

// The layout a file name's extension asks for ("gpl", "pal", "hex", "act"); false for another.
bool palette_layout_of(const std::string& extension, PaletteLayout& layout);

// The file's bytes.
std::vector<uint8_t> palette_file_bytes(const Palette8& colours, PaletteLayout layout);
