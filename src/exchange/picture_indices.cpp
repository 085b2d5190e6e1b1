// Pictures matched to the enemy's palette: index for index when their palette is the enemy's,
// colour by colour otherwise.
#include "exchange/picture_indices.h"

#include "effects/palette_match.h"

namespace {

bool palette_is_the_enemys(const PngPicture& picture, const Palette8& enemy) {
  if (picture.palette.size() > 256) return false;
  for (size_t i = 0; i < picture.palette.size(); ++i)
    if (!(picture.palette[i] == enemy[i])) return false;
  return true;
}

}  // namespace

IndexedImage picture_indices(const PngPicture& picture, const Palette& palette,
                             std::array<bool, 256>* matched) {
  IndexedImage image{picture.width, picture.height, {}};
  const size_t pixels = static_cast<size_t>(picture.width) * picture.height;
  image.pixels.resize(pixels);
  DrawingColourMatch match(palette);
  std::array<bool, 256> taken{};
  auto colour_of = [&match, &taken](int r, int g, int b, int a) {
    const int index = a < 128 ? 0 : match.nearest(r >> 2, g >> 2, b >> 2);
    taken[index] = index != 0;
    return index;
  };
  if (picture.indexed) {
    if (palette_is_the_enemys(picture, widened_palette(palette))) {
      image.pixels = picture.indices;
      return image;
    }
    // Each palette entry is matched once; an index beyond the palette is taken as black.
    std::array<uint8_t, 256> map{};
    for (size_t i = 0; i < 256; ++i) {
      const Rgb8 c = i < picture.palette.size() ? picture.palette[i] : Rgb8{};
      const int alpha = i < picture.alpha.size() ? picture.alpha[i] : 255;
      map[i] = static_cast<uint8_t>(colour_of(c.r, c.g, c.b, alpha));
    }
    taken.fill(false);  // only the entries that pixels use count
    for (size_t p = 0; p < pixels; ++p) {
      image.pixels[p] = map[picture.indices[p]];
      taken[image.pixels[p]] = image.pixels[p] != 0;
    }
  } else {
    const uint8_t* rgba = picture.rgba.data();
    for (size_t p = 0; p < pixels; ++p, rgba += 4)
      image.pixels[p] = static_cast<uint8_t>(colour_of(rgba[0], rgba[1], rgba[2], rgba[3]));
  }
  if (matched != nullptr) *matched = taken;
  return image;
}
