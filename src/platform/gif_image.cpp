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
  // Each frame is shown on a cleared canvas (disposal to the background, colour 0 transparent),
  // so only the rectangle round its painted pixels is written: what is left out is transparent
  // anyway, and the encoder has that much less to compress. An empty frame is one clear pixel.
  const int full_w = frame.image.width, full_h = frame.image.height;
  int left = full_w, top = full_h, right = -1, bottom = -1;
  for (int y = 0; y < full_h; ++y)
    for (int x = 0; x < full_w; ++x) {
      if (frame.image.pixels[static_cast<size_t>(y) * full_w + x] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  if (right < 0) left = top = right = bottom = 0;
  const int w = right - left + 1, h = bottom - top + 1;
  if (EGifPutImageDesc(gif, left, top, w, h, false, nullptr) != GIF_OK) return false;
  // giflib masks the line it is given in place, so it gets a copy of each row.
  row.resize(w);
  for (int y = top; y <= bottom; ++y) {
    const auto first = frame.image.pixels.begin() + static_cast<ptrdiff_t>(y) * full_w + left;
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
