/*
 * Moves images between disk and plain structs through libpng and giflib, so that tests can compare
 * stored samples and build odd PNG inputs. The PNG functions open and close the file and leave the
 * libpng work to two helpers, which turn a libpng error into a false result. The RGBA and indexed
 * writers only fill in a PngToWrite for the general writer. The GIF reader lets giflib decode the
 * whole file and then copies out what it needs. Both readers leave `ok` false on failure, and the
 * other fields may then be partly filled.
 */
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
  // An error in any libpng call below comes back here with a nonzero value, so both structs are
  // freed in one place and the caller still gets to close the file.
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
  // For an image without a palette libpng sets `alpha` to null, its transparent colour being a
  // single sample set, so `transparency` stays empty.
  if (png_get_tRNS(png, info, &alpha, &alphas, nullptr) != 0 && alpha != nullptr)
    out.transparency.assign(alpha, alpha + alphas);
  const size_t row_bytes = png_get_rowbytes(png, info);
  // Checked before the buffer is sized, so a header claiming a huge image allocates nothing here.
  // Other bit depths are refused because `pixels` holds one byte a sample.
  if (out.bit_depth != 8 || width > 65536 || height > 65536) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  out.pixels.resize(row_bytes * height);
  for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, &out.pixels[y * row_bytes], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// The row pointers come from the caller because a vector made here could be skipped by the longjmp
// without being destroyed.
bool write_png_to(std::FILE* file, const PngToWrite& p, png_bytep const* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, p.width, p.height, p.bit_depth, p.colour_type,
               p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color plte[256];
  const int entries = static_cast<int>(p.plte.size() / 3);
  for (int i = 0; i < entries && i < 256; ++i)
    plte[i] = {p.plte[3 * i], p.plte[3 * i + 1], p.plte[3 * i + 2]};
  if (entries > 0) png_set_PLTE(png, info, plte, entries);
  if (!p.trns.empty()) {
    if (p.colour_type == PNG_COLOR_TYPE_PALETTE) {
      png_set_tRNS(png, info, p.trns.data(), static_cast<int>(p.trns.size()), nullptr);
    } else {
      png_color_16 colour{};
      // Samples are stored high byte first: the bytes 1 and 2 give 1 * 256 + 2 = 258. Grey and red
      // share the first sample, and only six bytes or more fill green and blue.
      colour.gray = colour.red = static_cast<png_uint_16>((p.trns[0] << 8) | p.trns[1]);
      if (p.trns.size() >= 6) {
        colour.green = static_cast<png_uint_16>((p.trns[2] << 8) | p.trns[3]);
        colour.blue = static_cast<png_uint_16>((p.trns[4] << 8) | p.trns[5]);
      }
      png_set_tRNS(png, info, nullptr, 0, &colour);
    }
  }
  // A reader's test may want pixels whose index lies past the palette, as damaged files have.
  png_set_check_for_invalid_index(png, 1);
  // With benign errors allowed, libpng warns about such an index and the write goes on instead of
  // jumping to the cleanup.
  png_set_benign_errors(png, 1);
  png_write_info(png, info);
  // Handles the Adam7 passes itself, so `rows` is given in plain top-to-bottom order for
  // interlaced images too.
  png_write_image(png, const_cast<png_bytepp>(rows));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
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

bool write_png_file(const std::string& path, const PngToWrite& p) {
  if (p.height <= 0) return false;
  // The row length follows from the data, which suits any bit depth: 6 bytes over 2 rows make 3 a
  // row. A height of zero has to be refused first, as it divides here.
  const size_t row_bytes = p.rows.size() / p.height;
  std::vector<png_bytep> rows(p.height);
  for (int y = 0; y < p.height; ++y) rows[y] = const_cast<png_bytep>(p.rows.data() + y * row_bytes);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = write_png_to(file, p, rows.data());
  // The close stands first so that it happens even after a failed write; it also flushes, so its
  // own failure counts.
  return std::fclose(file) == 0 && ok;
}

bool write_rgba_png(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgba) {
  return write_png_file(path, {width, height, PNG_COLOR_TYPE_RGBA, 8, false, {}, {}, rgba});
}

bool write_indexed_png(const std::string& path, int width, int height,
                       const std::vector<uint8_t>& palette, const std::vector<uint8_t>& pixels) {
  return write_png_file(path,
                        {width, height, PNG_COLOR_TYPE_PALETTE, 8, false, palette, {}, pixels});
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
    // The count is low byte first in the block after the name: data bytes 1, 44, 1 give 44 + 256 =
    // 300. Stopping one short of the end keeps `blocks[i + 1]` in range, and no blocks leave -1.
    for (int i = 0; i + 1 < count; ++i) {
      const ExtensionBlock& app = blocks[i];
      const ExtensionBlock& data = blocks[i + 1];
      if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
          std::string(reinterpret_cast<const char*>(app.Bytes), 11) == "NETSCAPE2.0" &&
          data.ByteCount == 3 && data.Bytes[0] == 1)
        out.loop_count = data.Bytes[1] | (data.Bytes[2] << 8);
    }
  };
  // These are the blocks giflib ties to no image; the first image's are searched afterwards, so a
  // count found there wins.
  find_loop(gif->ExtensionBlocks, gif->ExtensionBlockCount);
  if (gif->ImageCount > 0)
    find_loop(gif->SavedImages[0].ExtensionBlocks, gif->SavedImages[0].ExtensionBlockCount);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GifFrameRead frame;
    GraphicsControlBlock gcb;
    // A frame without a graphics control block keeps the defaults: no delay, no transparent index.
    if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) {
      frame.delay = gcb.DelayTime;
      frame.disposal = gcb.DisposalMode;
      frame.transparent = gcb.TransparentColor;
    }
    // The frame as a viewer shows it: its rectangle laid on a cleared canvas (every frame is
    // disposed to the background).
    frame.left = image.ImageDesc.Left;
    frame.top = image.ImageDesc.Top;
    frame.width = gif->SWidth;
    frame.height = gif->SHeight;
    frame.pixels.assign(size_t(frame.width) * frame.height, 0);
    const int w = image.ImageDesc.Width, h = image.ImageDesc.Height;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int cx = frame.left + x, cy = frame.top + y;
        // Pixels past the right or bottom edge are dropped: on a canvas 10 wide, a frame 4 wide at
        // left 8 keeps x = 0 and 1. The raster is packed by the frame's own width, the canvas by
        // the screen's.
        if (cx < frame.width && cy < frame.height)
          frame.pixels[size_t(cy) * frame.width + cx] = image.RasterBits[size_t(y) * w + x];
      }
    out.frames.push_back(std::move(frame));
  }
  DGifCloseFile(gif, &error);
  out.ok = true;
  return out;
}

// Replaces an existing file. The stream is a temporary, closed at the end of the statement, so the
// bytes can be read back as soon as this returns.
void put_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void put_file(const std::string& path, const std::string& text) {
  put_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}
