// PNG encoding (chunks around libdeflate's output) and decoding (libpng) in memory. libpng reports
// failures by jumping back to the setjmp of the function that called it, so those functions hold
// only trivially destructible locals; the vectors they fill belong to their callers.
#include "platform/png_image.h"

#include <libdeflate.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

struct WriteTarget {
  std::vector<uint8_t>* out;
};

struct ReadSource {
  const std::vector<uint8_t>* bytes;
  size_t pos;
  char error[160];
};

void failed_with_reason(png_structp png, png_const_charp message) {
  auto* source = static_cast<ReadSource*>(png_get_error_ptr(png));
  std::strncpy(source->error, message, sizeof source->error - 1);
  source->error[sizeof source->error - 1] = '\0';
  png_longjmp(png, 1);
}

void warned(png_structp, png_const_charp) {}

void read_from_memory(png_structp png, png_bytep data, png_size_t length) {
  auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
  if (length > source->bytes->size() - source->pos) png_error(png, "the file ends early");
  std::memcpy(data, source->bytes->data() + source->pos, length);
  source->pos += length;
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// One chunk: its length, type and data, and the CRC of type and data.
void put_chunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data,
               size_t length) {
  put_u32(out, static_cast<uint32_t>(length));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + length);
  put_u32(out, static_cast<uint32_t>(libdeflate_crc32(0, &out[start], length + 4)));
}

// An indexed PNG written chunk by chunk: libpng's own writer leaves the deflating to zlib, whose
// fastest level spends about 4 ms on the 420,000 pixels of a full sheet, where libdeflate's takes
// a fraction of that for a smaller file. The pixels are not filtered (indices are not amounts,
// so no filter helps them); PNG readers, libpng among them, read the file as any other.
bool write_png(const IndexedImage& image, const png_color* colours, WriteTarget& target) {
  constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  constexpr int kFastest = 1;
  std::vector<uint8_t>& out = *target.out;
  out.assign(kSignature, kSignature + 8);
  std::vector<uint8_t> header;
  put_u32(header, static_cast<uint32_t>(image.width));
  put_u32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices, no interlace
  put_chunk(out, "IHDR", header.data(), header.size());
  std::vector<uint8_t> plte;
  for (int i = 0; i < 256; ++i)
    plte.insert(plte.end(), {colours[i].red, colours[i].green, colours[i].blue});
  put_chunk(out, "PLTE", plte.data(), plte.size());
  const uint8_t transparent = 0;  // colour 0 is fully transparent, the rest opaque
  put_chunk(out, "tRNS", &transparent, 1);
  const size_t row = static_cast<size_t>(image.width);
  std::vector<uint8_t> rows;
  rows.reserve((row + 1) * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    rows.push_back(0);  // filter type none
    const uint8_t* line = image.pixels.data() + static_cast<size_t>(y) * row;
    rows.insert(rows.end(), line, line + row);
  }
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(kFastest);
  if (compressor == nullptr) return false;
  std::vector<uint8_t> idat(libdeflate_zlib_compress_bound(compressor, rows.size()));
  const size_t length =
      libdeflate_zlib_compress(compressor, rows.data(), rows.size(), idat.data(), idat.size());
  libdeflate_free_compressor(compressor);
  if (length == 0) return false;
  put_chunk(out, "IDAT", idat.data(), length);
  put_chunk(out, "IEND", nullptr, 0);
  return true;
}

// First pass: the header, the transforms and the picture's size; the pixels come in read_rows.
bool read_png(ReadSource& source, size_t max_pixels, PngPicture& picture) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, failed_with_reason, warned);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, read_from_memory);
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, type = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
  if (static_cast<unsigned long long>(width) * height > max_pixels)
    png_error(png, "the picture is larger than a sheet may be");
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.indexed = type == PNG_COLOR_TYPE_PALETTE;
  size_t bytes_per_pixel = 4;
  if (picture.indexed) {
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) == 0) png_error(png, "no palette");
    picture.palette.resize(count);
    picture.alpha.assign(count, 255);
    for (int i = 0; i < count; ++i)
      picture.palette[i] = {colours[i].red, colours[i].green, colours[i].blue};
    png_bytep alpha = nullptr;
    int alphas = 0;
    if (png_get_tRNS(png, info, &alpha, &alphas, nullptr) != 0 && alpha != nullptr)
      for (int i = 0; i < alphas && i < count; ++i) picture.alpha[i] = alpha[i];
    png_set_packing(png);  // 1, 2 and 4-bit indices to one byte each
    bytes_per_pixel = 1;
  } else {
    png_set_expand(png);  // low-depth grey to 8 bits, a tRNS colour to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != width * bytes_per_pixel)
    png_error(png, "an unexpected row layout");
  std::vector<uint8_t>& pixels = picture.indexed ? picture.indices : picture.rgba;
  pixels.resize(static_cast<size_t>(width) * height * bytes_per_pixel);
  // An interlaced picture comes row by row in every pass, each pass filling in more pixels.
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y)
      png_read_row(png, pixels.data() + static_cast<size_t>(y) * width * bytes_per_pixel, nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool encode_indexed_png(const IndexedImage& image, const Palette8& palette,
                        std::vector<uint8_t>& out) {
  png_color colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  out.clear();
  WriteTarget target{&out};
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    return false;
  return write_png(image, colours, target);
}

bool decode_png(const std::vector<uint8_t>& bytes, size_t max_pixels, PngPicture& picture,
                std::string& error) {
  picture = PngPicture{};
  ReadSource source{&bytes, 0, {}};
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  if (read_png(source, max_pixels, picture)) return true;
  error = source.error[0] != '\0' ? source.error : "libpng could not read it";
  picture = PngPicture{};
  return false;
}
