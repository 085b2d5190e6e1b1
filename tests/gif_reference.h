// A GIF picture written by giflib itself, the way the export wrote each frame before it had an
// encoder of its own: a one-picture file over a 256-colour screen, cut down to the picture.
// And a picture read back by giflib's decoder. The fast encoder is held to both.
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace gif_reference {

inline int write_to(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// Empty when giflib fails.
inline std::vector<uint8_t> giflib_picture(const std::vector<uint8_t>& pixels, int width,
                                           int height) {
  std::vector<uint8_t> file;
  int error = 0;
  GifFileType* gif = EGifOpen(&file, write_to, &error);
  if (gif == nullptr) return {};
  GifColorType colours[256] = {};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
  const size_t header = file.size();
  ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(width);
  for (int y = 0; ok && y < height; ++y) {
    std::memcpy(row.data(), pixels.data() + static_cast<size_t>(y) * width, width);
    ok = EGifPutLine(gif, row.data(), width) == GIF_OK;
  }
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  if (!ok || file.size() < header + 1) return {};
  return {file.begin() + static_cast<std::ptrdiff_t>(header), file.end() - 1};
}

struct Reading {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};

inline int read_from(GifFileType* gif, GifByteType* data, int length) {
  auto* r = static_cast<Reading*>(gif->UserData);
  const size_t n = std::min(static_cast<size_t>(length), r->bytes->size() - r->at);
  std::memcpy(data, r->bytes->data() + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

// The pixels of the first picture of a GIF file; false when giflib cannot read it.
inline bool giflib_read_back(const std::vector<uint8_t>& file, std::vector<uint8_t>& pixels,
                             int& width, int& height) {
  Reading r{&file};
  int error = 0;
  GifFileType* gif = DGifOpen(&r, read_from, &error);
  if (gif == nullptr) return false;
  const bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1;
  if (ok) {
    const SavedImage& image = gif->SavedImages[0];
    width = image.ImageDesc.Width;
    height = image.ImageDesc.Height;
    pixels.assign(image.RasterBits, image.RasterBits + static_cast<size_t>(width) * height);
  }
  DGifCloseFile(gif, &error);
  return ok;
}

// A whole file of one picture around `picture` (as append_gif_picture writes it).
inline std::vector<uint8_t> file_around(const std::vector<uint8_t>& picture, int width,
                                        int height) {
  std::vector<uint8_t> file = {'G',
                               'I',
                               'F',
                               '8',
                               '9',
                               'a',
                               static_cast<uint8_t>(width),
                               static_cast<uint8_t>(width >> 8),
                               static_cast<uint8_t>(height),
                               static_cast<uint8_t>(height >> 8),
                               0xF7,
                               0,
                               0};
  file.resize(file.size() + 256 * 3, 0);  // the 256-colour table
  file.insert(file.end(), picture.begin(), picture.end());
  file.push_back(';');
  return file;
}

}  // namespace gif_reference
