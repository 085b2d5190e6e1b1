#include "image_support.h"

#include <gif_lib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// Only trivially destructible locals here: libpng leaves by longjmp on a bad file.
bool read_png_from(std::FILE* file, PngRead& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  png_get_IHDR(png, info, &width, &height, &out.bit_depth, &out.colour_type, nullptr, nullptr,
               nullptr);
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count) != 0)
    for (int i = 0; i < count; ++i)
      out.palette.insert(out.palette.end(), {colours[i].red, colours[i].green, colours[i].blue});
  png_bytep alpha = nullptr;
  int alphas = 0;
  if (png_get_tRNS(png, info, &alpha, &alphas, nullptr) != 0 && alpha != nullptr)
    out.transparency.assign(alpha, alpha + alphas);
  const size_t row_bytes = png_get_rowbytes(png, info);
  if (out.bit_depth != 8 || width > 65536 || height > 65536) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  out.pixels.resize(row_bytes * height);
  for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, &out.pixels[y * row_bytes], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool write_png_to(std::FILE* file, int width, int height, int colour_type, const png_color* plte,
                  int plte_count, png_bytep const* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, colour_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (plte != nullptr) png_set_PLTE(png, info, plte, plte_count);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool write_png_file(const std::string& path, int width, int height, int colour_type,
                    const std::vector<png_color>& plte, const std::vector<uint8_t>& samples,
                    int bytes_per_pixel) {
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y)
    rows[y] = const_cast<png_bytep>(samples.data() + size_t(y) * width * bytes_per_pixel);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = write_png_to(file, width, height, colour_type, plte.empty() ? nullptr : plte.data(),
                               static_cast<int>(plte.size()), rows.data());
  return std::fclose(file) == 0 && ok;
}

}  // namespace

PngRead read_png_file(const std::string& path) {
  PngRead out;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return out;
  out.ok = read_png_from(file, out);
  std::fclose(file);
  return out;
}

bool write_rgba_png(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgba) {
  return write_png_file(path, width, height, PNG_COLOR_TYPE_RGBA, {}, rgba, 4);
}

bool write_indexed_png(const std::string& path, int width, int height,
                       const std::vector<uint8_t>& palette, const std::vector<uint8_t>& pixels) {
  std::vector<png_color> plte;
  for (size_t i = 0; i + 2 < palette.size(); i += 3)
    plte.push_back({palette[i], palette[i + 1], palette[i + 2]});
  return write_png_file(path, width, height, PNG_COLOR_TYPE_PALETTE, plte, pixels, 1);
}

GifRead read_gif_file(const std::string& path) {
  GifRead out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return out;
  if (DGifSlurp(gif) != GIF_OK) {
    DGifCloseFile(gif, &error);
    return out;
  }
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  if (gif->SColorMap != nullptr)
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      out.palette.insert(out.palette.end(), {c.Red, c.Green, c.Blue});
    }
  // The loop count stands in the application block before the first image (giflib keeps the
  // blocks before an image with that image).
  auto find_loop = [&out](const ExtensionBlock* blocks, int count) {
    for (int i = 0; i + 1 < count; ++i) {
      const ExtensionBlock& app = blocks[i];
      const ExtensionBlock& data = blocks[i + 1];
      if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
          std::string(reinterpret_cast<const char*>(app.Bytes), 11) == "NETSCAPE2.0" &&
          data.ByteCount == 3 && data.Bytes[0] == 1)
        out.loop_count = data.Bytes[1] | (data.Bytes[2] << 8);
    }
  };
  find_loop(gif->ExtensionBlocks, gif->ExtensionBlockCount);
  if (gif->ImageCount > 0)
    find_loop(gif->SavedImages[0].ExtensionBlocks, gif->SavedImages[0].ExtensionBlockCount);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GifFrameRead frame;
    GraphicsControlBlock gcb;
    if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) {
      frame.delay = gcb.DelayTime;
      frame.disposal = gcb.DisposalMode;
      frame.transparent = gcb.TransparentColor;
    }
    frame.left = image.ImageDesc.Left;
    frame.top = image.ImageDesc.Top;
    frame.width = image.ImageDesc.Width;
    frame.height = image.ImageDesc.Height;
    frame.pixels.assign(image.RasterBits, image.RasterBits + size_t(frame.width) * frame.height);
    out.frames.push_back(std::move(frame));
  }
  DGifCloseFile(gif, &error);
  out.ok = true;
  return out;
}

std::vector<uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

void put_file(const std::string& path, const std::string& text) {
  put_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}
