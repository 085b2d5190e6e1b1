// Any bytes as the JSON beside a sheet, and as a PNG: reading must never crash, a PNG that reads
// has all its pixels, and JSON that reads holds only what the JSON may hold, so that writing it
// out reads back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/sheet_data.h"
#include "platform/png_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PngPicture picture;
  std::string error;
  const std::vector<uint8_t> bytes(data, data + size);
  if (decode_png(bytes, 1 << 16, picture, error)) {
    const size_t pixels = static_cast<size_t>(picture.width) * picture.height;
    if (picture.indexed ? picture.indices.size() != pixels : picture.rgba.size() != 4 * pixels)
      std::abort();
  }
  SheetData sheet;
  if (!read_sheet_data(std::string(data, data + size), sheet, error)) return 0;
  if (sheet.frames.size() > kFrameCount || sheet.enemy.behaviours.size() > kMaxBehaviours)
    std::abort();
  SheetData again;
  if (!read_sheet_data(sheet_data_json(sheet), again, error)) std::abort();
  return 0;
}
