#include "platform/zlib_stream.h"

#include <libdeflate.h>

namespace {

constexpr int kFastest = 1;

}  // namespace

bool zlib_compress(const uint8_t* bytes, size_t size, std::vector<uint8_t>& out) {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(kFastest);
  if (compressor == nullptr) return false;
  out.resize(libdeflate_zlib_compress_bound(compressor, size));
  const size_t length = libdeflate_zlib_compress(compressor, bytes, size, out.data(), out.size());
  libdeflate_free_compressor(compressor);
  out.resize(length);
  return length > 0;
}

bool zlib_decompress_exactly(const uint8_t* stream, size_t stream_size, size_t size,
                             std::vector<uint8_t>& out) {
  libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  if (decompressor == nullptr) return false;
  out.resize(size);
  size_t written = 0;
  const libdeflate_result result = libdeflate_zlib_decompress_ex(
      decompressor, stream, stream_size, out.data(), out.size(), nullptr, &written);
  libdeflate_free_decompressor(decompressor);
  // Bytes after the stream's end (padding some writers leave in a chunk) are not looked at.
  return result == LIBDEFLATE_SUCCESS && written == size;
}
