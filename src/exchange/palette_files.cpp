#include "exchange/palette_files.h"

#include <cstdio>

namespace {

void append(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

// GIMP's layout: the title line, then "R G B<tab>name" a colour; colour 0, the clear one in
// the game, says so in its name. No "Name:" or "Columns:" line: GIMP then names the palette
// after its file, and readers that count every line after the title as a colour's place
// (Python's PIL 9 among them) put each colour at its index.
std::vector<uint8_t> gimp(const Palette8& colours) {
  std::vector<uint8_t> out;
  append(out, "GIMP Palette\n");
  char line[64];
  for (int i = 0; i < 256; ++i) {
    const Rgb8& c = colours[i];
    std::snprintf(line, sizeof line, "%3d %3d %3d\tIndex %d%s\n", c.r, c.g, c.b, i,
                  i == 0 ? " (transparent)" : "");
    append(out, line);
  }
  return out;
}

// JASC's layout, with the CR LF line ends Paint Shop Pro writes: the mark, the version 0100,
// the count, then "R G B" a colour.
std::vector<uint8_t> jasc(const Palette8& colours) {
  std::vector<uint8_t> out;
  append(out, "JASC-PAL\r\n0100\r\n256\r\n");
  char line[32];
  for (const Rgb8& c : colours) {
    std::snprintf(line, sizeof line, "%d %d %d\r\n", c.r, c.g, c.b);
    append(out, line);
  }
  return out;
}

std::vector<uint8_t> hex(const Palette8& colours) {
  std::vector<uint8_t> out;
  char line[16];
  for (const Rgb8& c : colours) {
    std::snprintf(line, sizeof line, "%02x%02x%02x\n", c.r, c.g, c.b);
    append(out, line);
  }
  return out;
}

// Adobe's colour table: 256 red, green, blue triples, then (as Photoshop writes it when one
// colour is clear) the count of colours and the clear colour's index, each big-endian.
std::vector<uint8_t> act(const Palette8& colours) {
  constexpr int kCount = 256, kTransparentIndex = 0;
  std::vector<uint8_t> out;
  for (const Rgb8& c : colours) out.insert(out.end(), {c.r, c.g, c.b});
  for (const int v : {kCount >> 8, kCount & 0xFF, kTransparentIndex >> 8, kTransparentIndex & 0xFF})
    out.push_back(static_cast<uint8_t>(v));
  return out;
}

}  // namespace

bool palette_layout_of(const std::string& extension, PaletteLayout& layout) {
  if (extension == "gpl")
    layout = PaletteLayout::gimp;
  else if (extension == "pal")
    layout = PaletteLayout::jasc;
  else if (extension == "hex")
    layout = PaletteLayout::hex;
  else if (extension == "act")
    layout = PaletteLayout::act;
  else
    return false;
  return true;
}

std::vector<uint8_t> palette_file_bytes(const Palette8& colours, PaletteLayout layout) {
  switch (layout) {
    case PaletteLayout::gimp: return gimp(colours);
    case PaletteLayout::jasc: return jasc(colours);
    case PaletteLayout::hex: return hex(colours);
    case PaletteLayout::act: return act(colours);
  }
  return {};
}
