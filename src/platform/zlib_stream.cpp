/*
 * Wraps libdeflate's handles: each function allocates one, runs whole-buffer calls on it and frees
 * it before returning, so no state lasts from one call to the next.
 */
#include "platform/zlib_stream.h"

#include <libdeflate.h>

namespace {

constexpr int kFastest = 1;

}  // namespace

bool zlib_compress_each(const std::vector<const std::vector<uint8_t>*>& pieces,
                        std::vector<std::vector<uint8_t>>& out) {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(kFastest);
  if (compressor == nullptr) return false;
  out.assign(pieces.size(), {});
  bool ok = true;
  for (size_t i = 0; i < pieces.size() && ok; ++i) {
    const std::vector<uint8_t>& piece = *pieces[i];
    // The bound is the worst case for a piece of this length, so the stream fits; the second
    // resize then cuts the buffer to the bytes written.
    out[i].resize(libdeflate_zlib_compress_bound(compressor, piece.size()));
    const size_t length = libdeflate_zlib_compress(compressor, piece.data(), piece.size(),
                                                   out[i].data(), out[i].size());
    out[i].resize(length);
    ok = length > 0;
  }
  libdeflate_free_compressor(compressor);
  return ok;
}

bool zlib_decompress_exactly(const uint8_t* stream, size_t stream_size, size_t size,
                             std::vector<uint8_t>& out) {
  libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  if (decompressor == nullptr) return false;
  out.resize(size);
  size_t written = 0;
  // Given a place for the written count, libdeflate accepts a stream shorter than the buffer, so
  // the count is compared below; a longer one fails for lack of room.
  const libdeflate_result result = libdeflate_zlib_decompress_ex(
      decompressor, stream, stream_size, out.data(), out.size(), nullptr, &written);
  libdeflate_free_decompressor(decompressor);
  // Bytes after the stream's end (padding some writers leave in a chunk) are not looked at.
  return result == LIBDEFLATE_SUCCESS && written == size;
}
