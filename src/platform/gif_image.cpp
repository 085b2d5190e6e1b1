// GIF encoding in memory through giflib.
#include "platform/gif_image.h"

#include <gif_lib.h>

#include <algorithm>

namespace {

int write_to_memory(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// The application block that browsers read as "loop this many times"; 0 is for ever.
bool put_loop_block(GifFileType* gif) {
  GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  GifByteType loop[] = {1, 0, 0};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof name, name) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool put_frame(GifFileType* gif, const GifFrame& frame, std::vector<GifPixelType>& row) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_BACKGROUND;
  control.UserInputFlag = false;
  control.DelayTime = frame.delay;
  control.TransparentColor = 0;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_OK)
    return false;
  const int w = frame.image.width, h = frame.image.height;
  if (EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_OK) return false;
  // giflib masks the line it is given in place, so it gets a copy of each row.
  row.resize(w);
  for (int y = 0; y < h; ++y) {
    const auto first = frame.image.pixels.begin() + static_cast<ptrdiff_t>(y) * w;
    std::copy(first, first + w, row.begin());
    if (EGifPutLine(gif, row.data(), w) != GIF_OK) return false;
  }
  return true;
}

}  // namespace

bool encode_gif(const std::vector<GifFrame>& frames, const Palette8& palette,
                std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  if (frames.empty()) {
    error = "no frames to animate";
    return false;
  }
  const int w = frames[0].image.width, h = frames[0].image.height;
  for (const GifFrame& f : frames)
    if (f.image.width != w || f.image.height != h || w <= 0 || h <= 0 || w > 65535 || h > 65535 ||
        f.image.pixels.size() != static_cast<size_t>(w) * h || f.delay < 0 || f.delay > 65535) {
      error = "frames that a GIF cannot hold";
      return false;
    }
  int code = 0;
  GifFileType* gif = EGifOpen(&out, write_to_memory, &code);
  if (gif == nullptr) {
    error = GifErrorString(code);
    return false;
  }
  EGifSetGifVersion(gif, true);
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  // The screen description copies the map.
  bool ok = map != nullptr && EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  ok = ok && put_loop_block(gif);
  std::vector<GifPixelType> row;
  for (size_t i = 0; ok && i < frames.size(); ++i) ok = put_frame(gif, frames[i], row);
  if (!ok) code = gif->Error;
  if (EGifCloseFile(gif, &code) != GIF_OK) ok = false;
  if (!ok) {
    error = GifErrorString(code);
    out.clear();
  }
  return ok;
}
