// GIF encoding in memory: the file's structure through giflib, the frames' pictures by the
// encoder of gif_lzw.h (the bytes giflib writes, several times faster), side by side on the
// machine's cores when there are enough pixels to pay for the threads.
#include "platform/gif_image.h"

#include <gif_lib.h>

#include <algorithm>

#include "platform/gif_lzw.h"
#include "platform/parallel.h"

namespace {

int write_to_memory(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// A stream into `out` that has written the header and the screen description of a w x h
// animation over `map`; null with giflib's error code in `code` when it could not.
GifFileType* open_stream(std::vector<uint8_t>& out, int w, int h, const ColorMapObject* map,
                         int& code) {
  GifFileType* gif = EGifOpen(&out, write_to_memory, &code);
  if (gif == nullptr) return nullptr;
  EGifSetGifVersion(gif, true);
  if (EGifPutScreenDesc(gif, w, h, 8, 0, map) != GIF_OK) {
    code = gif->Error;
    EGifCloseFile(gif, nullptr);
    return nullptr;
  }
  return gif;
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

bool put_frame_control(GifFileType* gif, const GifFrame& frame) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_BACKGROUND;
  control.UserInputFlag = false;
  control.DelayTime = frame.delay;
  control.TransparentColor = 0;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK;
}

struct Rect {
  int left = 0, top = 0, width = 1, height = 1;
};

// Each frame is shown on a cleared canvas (disposal to the background, colour 0 transparent),
// so only the rectangle round its painted pixels is written: what is left out is transparent
// anyway, and the encoder has that much less to compress. An empty frame is one clear pixel.
Rect painted_rect(const IndexedImage& image) {
  const int w = image.width;
  int left = w, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    const auto row = image.pixels.begin() + static_cast<ptrdiff_t>(y) * w;
    const auto first = std::find_if(row, row + w, [](uint8_t p) { return p != 0; });
    if (first == row + w) continue;
    const auto last =
        std::find_if(std::make_reverse_iterator(row + w), std::make_reverse_iterator(first + 1),
                     [](uint8_t p) { return p != 0; });
    left = std::min(left, static_cast<int>(first - row));
    right = std::max(right, static_cast<int>(last.base() - 1 - row));
    if (top < 0) top = y;
    bottom = y;
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// One frame's picture as the file holds it: the image descriptor, the code size and the
// compressed sub-blocks, the bytes giflib writes for it (the encoder of gif_lzw.h, much faster).
struct FrameBlock {
  std::vector<uint8_t> bytes;
  int error = 0;  // giflib's code, 0 when the block is good
};

FrameBlock frame_block(const GifFrame& frame) {
  FrameBlock block;
  const IndexedImage& image = frame.image;
  const Rect r = painted_rect(image);
  append_gif_picture(block.bytes,
                     image.pixels.data() + static_cast<size_t>(r.top) * image.width + r.left,
                     image.width, r.left, r.top, r.width, r.height);
  return block;
}

// A thread costs about as much to start as compressing some tens of thousands of pixels, so
// each is given at least this many; a usual animation takes one or two.
constexpr size_t kPixelsPerWorker = 200000;

std::vector<FrameBlock> frame_blocks(const std::vector<GifFrame>& frames, unsigned workers) {
  if (workers == 0) {
    size_t pixels = 0;
    for (const GifFrame& f : frames) pixels += f.image.pixels.size();
    workers = static_cast<unsigned>(
        std::clamp<size_t>(pixels / kPixelsPerWorker, 1, std::max(1u, usable_cores())));
  }
  std::vector<FrameBlock> blocks(frames.size());
  run_in_parallel(frames.size(), workers, [&](size_t i) { blocks[i] = frame_block(frames[i]); });
  return blocks;
}

bool frames_fit(const std::vector<GifFrame>& frames) {
  const int w = frames[0].image.width, h = frames[0].image.height;
  for (const GifFrame& f : frames)
    if (f.image.width != w || f.image.height != h || w <= 0 || h <= 0 || w > 65535 || h > 65535 ||
        f.image.pixels.size() != static_cast<size_t>(w) * h || f.delay < 0 || f.delay > 65535)
      return false;
  return true;
}

ColorMapObject* colour_map(const Palette8& palette) {
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  return GifMakeMapObject(256, colours);
}

// The animation's file: header, screen, loop block, then each frame's control block and picture.
int write_animation(const std::vector<GifFrame>& frames, const std::vector<FrameBlock>& blocks,
                    const ColorMapObject* map, std::vector<uint8_t>& out) {
  int code = 0;
  GifFileType* gif = open_stream(out, frames[0].image.width, frames[0].image.height, map, code);
  if (gif == nullptr) return code;
  bool ok = put_loop_block(gif);
  for (size_t i = 0; ok && i < frames.size(); ++i) {
    ok = put_frame_control(gif, frames[i]);
    // giflib has written all it was given: the picture follows it directly.
    if (ok) out.insert(out.end(), blocks[i].bytes.begin(), blocks[i].bytes.end());
  }
  if (!ok) code = gif->Error;
  if (EGifCloseFile(gif, &code) != GIF_OK || !ok) return code == 0 ? E_GIF_ERR_WRITE_FAILED : code;
  return 0;
}

}  // namespace

bool encode_gif(const std::vector<GifFrame>& frames, const Palette8& palette,
                std::vector<uint8_t>& out, std::string& error, unsigned workers) {
  out.clear();
  if (frames.empty()) {
    error = "no frames to animate";
    return false;
  }
  if (!frames_fit(frames)) {
    error = "frames that a GIF cannot hold";
    return false;
  }
  ColorMapObject* map = colour_map(palette);
  if (map == nullptr) {
    error = GifErrorString(E_GIF_ERR_NOT_ENOUGH_MEM);
    return false;
  }
  const std::vector<FrameBlock> blocks = frame_blocks(frames, workers);
  int code = 0;
  for (const FrameBlock& b : blocks)
    if (code == 0) code = b.error;
  if (code == 0) code = write_animation(frames, blocks, map, out);
  GifFreeMapObject(map);
  if (code != 0) {
    error = GifErrorString(code);
    out.clear();
    return false;
  }
  return true;
}
