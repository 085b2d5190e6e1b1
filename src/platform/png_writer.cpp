// Screenshots: the display page as an 8-bit indexed PNG, so every pixel keeps its palette index
// and a test or a bug report can read back exactly what the screen held.
#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>

#include "platform/indexed_image.h"
#include "platform/png_writer.h"

namespace {

// libpng reports failures by jumping back to the setjmp in write_png; nothing is printed.
void png_failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_warned(png_structp, png_const_charp) {}

// Only trivially destructible locals live here, as libpng may longjmp out of any call.
bool write_png(std::FILE* file, png_bytep const* rows, const png_color* colours) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_failed, png_warned);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, 256);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_screenshot(const std::string& path, const Layer& screen, const DisplayPalette& palette) {
  std::array<png_color, 256> colours{};
  for (int i = 0; i < 256; ++i)
    colours[i] = {widened_component(palette[i].r), widened_component(palette[i].g),
                  widened_component(palette[i].b)};
  std::array<png_bytep, kScreenHeight> rows{};
  for (int y = 0; y < kScreenHeight; ++y)
    rows[y] = const_cast<png_bytep>(screen.data() + y * kScreenWidth);  // libpng only reads them
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = write_png(file, rows.data(), colours.data());
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) std::remove(path.c_str());
  return written && closed;
}
