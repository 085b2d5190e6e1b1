// zlib streams (RFC 1950) in memory, made and read by libdeflate: the cels of Aseprite sprites.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Each of `pieces` as a zlib stream of its own at libdeflate's fastest level, by one compressor in
// turn (cheaper than one for each when the pieces are small); false only when libdeflate fails.
bool zlib_compress_each(const std::vector<const std::vector<uint8_t>*>& pieces,
                        std::vector<std::vector<uint8_t>>& out);

// A zlib stream that must unpack to exactly `size` bytes: `out` is given that size before any
// unpacking, so a stream cannot make the reader take more memory than its caller allowed. False
// for a damaged stream or one that unpacks to more or fewer bytes.
bool zlib_decompress_exactly(const uint8_t* stream, size_t stream_size, size_t size,
                             std::vector<uint8_t>& out);
