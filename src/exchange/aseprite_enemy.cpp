#include "exchange/aseprite_enemy.h"

#include <algorithm>
#include <cstdlib>

#include "core/cells.h"
#include "exchange/enemy_pictures.h"
#include "exchange/exchange.h"
#include "exchange/picture_indices.h"
#include "exchange/tag_runs.h"
#include "platform/png_image.h"

namespace {

constexpr int kLongestFrame = 0xFFFF;  // a frame's duration is a 16-bit number of milliseconds
constexpr int kHalfOpaque = 128;       // an indexed pixel shows when its layer is at least this

bool box_unused(const BoxRecord& b) {
  return b.x0 == 0 && b.y0 == 0 && b.x1 == 0 && b.y1 == 0 && b.value == 0;
}

// A box's bounds as a slice key of frame f (w 0 for a box not in use).
AseSliceKey box_key(int f, const BoxRecord& b) {
  if (box_unused(b)) return {f, 0, 0, 0, 0};
  return {f, std::min(b.x0, b.x1), std::min(b.y0, b.y1), std::abs(b.x1 - b.x0) + 1,
          std::abs(b.y1 - b.y0) + 1};
}

bool same_bounds(const AseSliceKey& a, const AseSliceKey& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Box `kind` as a slice: a key at each frame where the box starts, moves or ends, so that a
// reader that holds each key until the next sees the box on exactly the frames it is in use.
AseSlice box_slice(const SheetData& data, size_t kind) {
  const EnemyFileData& enemy = data.enemy;
  AseSlice slice;
  slice.name = box_slice_name(data.tag_format, data.title, kind);
  AseSliceKey held{0, 0, 0, 0, 0};  // before frame 0 the box is absent
  for (size_t f = 0; f < enemy.frames.size(); ++f) {
    const BoxRecord& box = enemy.frames[f].boxes[kind];
    const AseSliceKey key = box_key(static_cast<int>(f), box);
    if (slice.user_text.empty() && !box_unused(box)) slice.user_text = std::to_string(box.value);
    if (same_bounds(key, held)) continue;
    slice.keys.push_back(key);
    held = key;
  }
  return slice;
}

// The cel of a frame: its pixels cut to the smallest rectangle that holds them; none for an
// empty frame.
bool frame_cel(const Editor& ed, int frame, AseCel& cel) {
  const IndexedImage picture = frame_picture(ed, frame, 1);
  int left = kCellSize, top = kCellSize, right = -1, bottom = -1;
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x)
      if (picture.pixels[y * kCellSize + x] != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return false;
  cel.x = left;
  cel.y = top;
  cel.width = right - left + 1;
  cel.height = bottom - top + 1;
  cel.pixels.resize(static_cast<size_t>(cel.width) * cel.height);
  for (int y = 0; y < cel.height; ++y)
    std::copy_n(&picture.pixels[(top + y) * kCellSize + left], cel.width,
                &cel.pixels[static_cast<size_t>(y) * cel.width]);
  return true;
}

// --- reading ---------------------------------------------------------------------------------

struct ReadRefusal {
  std::string message;
};

const char* blend_name(int blend) {
  static constexpr const char* kNames[] = {
      "Normal",     "Multiply",   "Screen",     "Overlay",    "Darken",    "Lighten", "Color Dodge",
      "Color Burn", "Hard Light", "Soft Light", "Difference", "Exclusion", "Hue",     "Saturation",
      "Color",      "Luminosity", "Addition",   "Subtract",   "Divide"};
  return blend >= 0 && blend < static_cast<int>(std::size(kNames)) ? kNames[blend] : "unknown";
}

std::string layer_text(const AseLayer& l) { return "layer '" + l.name + "'"; }

// What each layer adds to the picture: whether it shows (itself and every group it lies in
// visible) and its opacity with theirs.
struct LayerShown {
  bool shows = false;
  int opacity = 255;
};

std::vector<LayerShown> shown_layers(const AseSprite& s) {
  std::vector<LayerShown> shown(s.layers.size());
  std::vector<size_t> groups;  // the groups enclosing the layer being looked at, by depth
  for (size_t i = 0; i < s.layers.size(); ++i) {
    const AseLayer& l = s.layers[i];
    groups.resize(std::min<size_t>(groups.size(), static_cast<size_t>(l.child_level)));
    bool shows = (l.flags & kAseLayerVisible) != 0 && (l.flags & kAseLayerReference) == 0;
    int opacity = l.opacity;
    for (size_t g : groups) {
      shows = shows && shown[g].shows;
      opacity = opacity * s.layers[g].opacity / 255;
    }
    shown[i] = {shows, opacity};
    // A hidden group hides the layers in it: it encloses them whether it shows or not.
    if (l.type == kAseGroupLayer && static_cast<size_t>(l.child_level) == groups.size())
      groups.push_back(i);
    if (!shows) continue;
    if (l.blend != kAseBlendNormal)
      throw ReadRefusal{layer_text(l) + " blends by " + blend_name(l.blend) +
                        "; only Normal is read (flatten it or set it to Normal)"};
    if (l.type == kAseTilemapLayer) throw ReadRefusal{layer_text(l) + " is a tilemap; not read"};
  }
  return shown;
}

// The cel whose pixels a cel shows: itself, or the one of its layer in the frame it links to.
const AseCel& own_cel(const AseSprite& s, size_t f, const AseCel& cel) {
  const AseCel* at = &cel;
  for (size_t hops = 0; at->linked_frame >= 0; ++hops) {
    const int to = at->linked_frame;
    const auto& cels = s.frames[std::min<size_t>(to, s.frames.size() - 1)].cels;
    const auto found = std::find_if(cels.begin(), cels.end(),
                                    [&](const AseCel& c) { return c.layer == at->layer; });
    if (static_cast<size_t>(to) >= s.frames.size() || found == cels.end() || hops > s.frames.size())
      throw ReadRefusal{"frame " + std::to_string(f) + ": a cel of " +
                        layer_text(s.layers[cel.layer]) + " links to frame " + std::to_string(to) +
                        ", which has no cel of it"};
    at = &*found;
  }
  return *at;
}

// The frame's cels in the order they are drawn: by layer and z-index, ties by z-index.
std::vector<const AseCel*> drawing_order(const AseFrame& frame) {
  std::vector<const AseCel*> cels;
  for (const AseCel& c : frame.cels) cels.push_back(&c);
  std::stable_sort(cels.begin(), cels.end(), [](const AseCel* a, const AseCel* b) {
    const int order_a = a->layer + a->z_index, order_b = b->layer + b->z_index;
    return order_a != order_b ? order_a < order_b : a->z_index < b->z_index;
  });
  return cels;
}

// A flattened frame: palette indices with which pixels some layer covers (indexed sprites), or
// red, green, blue and alpha (the others).
struct Canvas {
  std::vector<uint8_t> indices, covered, rgba;
};

// `over` drawn on `under` with `alpha` (0..255): the usual "normal" blend of straight colours.
void blend_normal(uint8_t* under, const uint8_t* over, int alpha) {
  const int below = under[3] * (255 - alpha) / 255;
  const int total = alpha + below;
  if (total == 0) return;
  for (int c = 0; c < 3; ++c)
    under[c] = static_cast<uint8_t>((over[c] * alpha + under[c] * below + total / 2) / total);
  under[3] = static_cast<uint8_t>(total);
}

void draw_cel(const AseSprite& s, const AseCel& where, const AseCel& pixels, int opacity,
              bool background, Canvas& canvas) {
  const int bytes = ase_pixel_bytes(s.depth);
  for (int y = 0; y < pixels.height; ++y) {
    const int cy = where.y + y;
    if (cy < 0 || cy >= s.height) continue;
    for (int x = 0; x < pixels.width; ++x) {
      const int cx = where.x + x;
      if (cx < 0 || cx >= s.width) continue;
      const uint8_t* p = &pixels.pixels[(static_cast<size_t>(y) * pixels.width + x) * bytes];
      const size_t at = static_cast<size_t>(cy) * kCellSize + cx;
      if (s.depth == kAseIndexed) {
        if ((p[0] == s.transparent_index && !background) || opacity < kHalfOpaque) continue;
        canvas.indices[at] = p[0];
        canvas.covered[at] = 1;
        continue;
      }
      const uint8_t colour[4] = {p[0], s.depth == kAseRgba ? p[1] : p[0],
                                 s.depth == kAseRgba ? p[2] : p[0],
                                 s.depth == kAseRgba ? p[3] : p[1]};
      blend_normal(&canvas.rgba[at * 4], colour, colour[3] * opacity / 255);
    }
  }
}

Canvas flattened(const AseSprite& s, size_t f, const std::vector<LayerShown>& shown) {
  constexpr size_t kPixels = kCellSize * kCellSize;
  Canvas canvas;
  if (s.depth == kAseIndexed) {
    canvas.indices.assign(kPixels, 0);
    canvas.covered.assign(kPixels, 0);
  } else {
    canvas.rgba.assign(kPixels * 4, 0);
  }
  for (const AseCel* cel : drawing_order(s.frames[f])) {
    const LayerShown& layer = shown[cel->layer];
    if (!layer.shows || s.layers[cel->layer].type != kAseImageLayer) continue;
    const bool background = (s.layers[cel->layer].flags & kAseLayerBackground) != 0;
    draw_cel(s, *cel, own_cel(s, f, *cel), layer.opacity * cel->opacity / 255, background, canvas);
  }
  return canvas;
}

// The flattened frames' pixels through the enemy's palette, as a PNG's are taken: all frames
// as one picture, one above the other, so that each colour is matched once.
void frame_indices(const AseSprite& s, const std::vector<Canvas>& canvases, const Palette& palette,
                   SpriteEnemy& out) {
  constexpr size_t kPixels = kCellSize * kCellSize;
  PngPicture picture;
  picture.width = kCellSize;
  picture.height = kCellSize * static_cast<int>(canvases.size());
  picture.indexed = s.depth == kAseIndexed;
  if (picture.indexed) {
    const size_t colours = std::min<size_t>(s.palette.size(), 256);
    for (size_t i = 0; i < colours; ++i) {
      picture.palette.push_back({s.palette[i].r, s.palette[i].g, s.palette[i].b});
      picture.alpha.push_back(s.palette[i].a);
    }
    for (const Canvas& c : canvases)
      picture.indices.insert(picture.indices.end(), c.indices.begin(), c.indices.end());
  } else {
    for (const Canvas& c : canvases)
      picture.rgba.insert(picture.rgba.end(), c.rgba.begin(), c.rgba.end());
  }
  const IndexedImage image = picture_indices(picture, palette, &out.matched);
  for (size_t f = 0; f < canvases.size(); ++f) {
    std::vector<uint8_t> cell(image.pixels.begin() + f * kPixels,
                              image.pixels.begin() + (f + 1) * kPixels);
    const std::vector<uint8_t>& covered = canvases[f].covered;
    for (size_t p = 0; p < covered.size(); ++p)
      if (!covered[p]) cell[p] = 0;
    out.cells.push_back(std::move(cell));
  }
}

// Tags as behaviours, as a sheet's frame tags are read: each tag the steps it plays (there and
// back, reversed and repeated as it says), moves 0, named by the tag when the name is Latin-1
// on one line.
void read_tags(const AseSprite& s, SheetData& data) {
  if (s.tags.size() > static_cast<size_t>(kMaxBehaviours))
    throw ReadRefusal{std::to_string(s.tags.size()) + " tags; an enemy has at most " +
                      std::to_string(kMaxBehaviours) + " behaviours"};
  const int last = static_cast<int>(s.frames.size()) - 1;
  for (const AseTag& tag : s.tags) {
    const std::string name = "tag '" + tag.name + "'";
    if (tag.from > tag.to || tag.to > last)
      throw ReadRefusal{name + " runs over frames " + std::to_string(tag.from) + ".." +
                        std::to_string(tag.to) + " of 0.." + std::to_string(last)};
    const size_t steps = tag_step_count(tag);
    if (steps > static_cast<size_t>(kMaxSteps))
      throw ReadRefusal{name + " plays " + std::to_string(steps) +
                        " frames; a behaviour has at most " + std::to_string(kMaxSteps) + " steps"};
    BehaviourRecord b;
    std::string text;
    if (utf8_to_latin1(tag.name, text) && text.find_first_of("\r\n") == std::string::npos)
      b.text_a = text;
    for (int f : tag_frames(tag)) b.steps.push_back({f, 0, 0});
    data.enemy.behaviours.push_back(b);
  }
}

// The key a slice holds at frame f: the last at or before it; none before the first.
const AseSliceKey* held_key(const std::vector<AseSliceKey>& keys, int f) {
  const AseSliceKey* held = nullptr;
  for (const AseSliceKey& k : keys)
    if (k.frame <= f) held = &k;
  return held;
}

// The value a slice's user data gives its boxes: a whole number 0..99, else 1 (a box drawn in
// another tool counts as in use).
int slice_value(const AseSlice& slice) {
  const std::string& t = slice.user_text;
  const bool digits = std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (t.empty() || t.size() > 2 || !digits) return 1;
  return std::stoi(t);
}

// Each box from its slice, a key held until the next (an empty key ends it). Where the "kv"
// text has the box in use with the same rectangle, its corners and value are taken as they
// were; else the slice's rectangle, with the value of "kv" or the slice's user data.
void read_slices(const AseSprite& s, SheetData& data, const std::vector<SavedFrame>& kv_frames) {
  for (size_t kind = 0; kind < 4; ++kind) {
    for (SavedFrame& frame : data.enemy.frames) frame.boxes[kind] = {};
    const auto slice = std::find_if(s.slices.begin(), s.slices.end(), [&](const AseSlice& sl) {
      return box_of_slice_name(sl.name) == static_cast<int>(kind);
    });
    if (slice == s.slices.end()) continue;
    std::vector<AseSliceKey> keys = slice->keys;
    std::stable_sort(keys.begin(), keys.end(),
                     [](const AseSliceKey& a, const AseSliceKey& b) { return a.frame < b.frame; });
    for (size_t f = 0; f < data.enemy.frames.size(); ++f) {
      const AseSliceKey* k = held_key(keys, static_cast<int>(f));
      if (k == nullptr || k->w <= 0 || k->h <= 0) continue;
      if (k->x < 0 || k->y < 0 || k->w > kCellSize - k->x || k->h > kCellSize - k->y)
        throw ReadRefusal{"slice '" + slice->name + "': the key of frame " +
                          std::to_string(k->frame) + " lies outside the 100 x 100 frame"};
      BoxRecord box{k->x, k->y, k->x + k->w - 1, k->y + k->h - 1, 0};
      const BoxRecord kept = f < kv_frames.size() ? kv_frames[f].boxes[kind] : BoxRecord{};
      if (!box_unused(kept) && same_bounds(box_key(0, kept), *k))
        box = kept;
      else
        box.value = box_unused(kept) ? slice_value(*slice) : kept.value;
      data.enemy.frames[f].boxes[kind] = box;
    }
  }
}

// The "kv" text: the user data of the first layer that holds one.
void read_kv(const AseSprite& s, SheetData& data) {
  for (const AseLayer& l : s.layers) {
    std::string why;
    const KvRead read = read_enemy_kv(l.user_text, data, why);
    if (read == KvRead::refused) throw ReadRefusal{layer_text(l) + ": its user data: " + why};
    if (read == KvRead::read) return;
  }
}

}  // namespace

AseSprite enemy_sprite(const Editor& ed, const SheetData& data, const Palette8& palette) {
  const std::string& title = data.title;
  AseSprite s;
  s.width = s.height = kCellSize;
  s.depth = kAseIndexed;
  s.transparent_index = 0;
  for (const Rgb8& c : palette) s.palette.push_back({c.r, c.g, c.b, 255});
  s.user_text = title;
  AseLayer layer;
  layer.name = title;
  layer.user_text = enemy_kv_json(data);
  s.layers.push_back(layer);
  const int duration = std::min(frame_milliseconds(data.enemy.frame_delay), kLongestFrame);
  s.frames.resize(data.enemy.frames.size());
  for (size_t f = 0; f < s.frames.size(); ++f) {
    s.frames[f].duration = duration;
    AseCel cel;
    if (frame_cel(ed, static_cast<int>(f), cel)) s.frames[f].cels.push_back(std::move(cel));
  }
  const int frames = static_cast<int>(s.frames.size());
  for (size_t b = 0; b < data.enemy.behaviours.size(); ++b)
    if (auto tag = behaviour_tag(data.enemy.behaviours[b], frames, data.tag_format, data.title, b))
      s.tags.push_back(std::move(*tag));
  for (size_t kind = 0; kind < 4; ++kind) {
    AseSlice slice = box_slice(data, kind);
    if (!slice.keys.empty()) s.slices.push_back(std::move(slice));
  }
  return s;
}

std::string sprite_enemy(const AseSprite& s, const Palette& palette, SpriteEnemy& out) {
  out = SpriteEnemy{};
  SheetData& data = out.data;
  try {
    const std::vector<LayerShown> shown = shown_layers(s);
    std::vector<Canvas> canvases;
    for (size_t f = 0; f < s.frames.size(); ++f) {
      canvases.push_back(flattened(s, f, shown));
      SheetFrame frame;
      frame.w = frame.h = kCellSize;
      frame.duration = s.frames[f].duration;
      frame.has_duration = true;
      data.frames.push_back(frame);
    }
    frame_indices(s, canvases, palette, out);
    data.enemy.frames.resize(s.frames.size());
    read_kv(s, data);
    const std::vector<SavedFrame> kv_frames =
        data.kv_boxes ? data.enemy.frames : std::vector<SavedFrame>{};
    if (!data.has_kv) read_tags(s, data);
    read_slices(s, data, kv_frames);
    if (!data.has_frame_delay) {
      data.enemy.frame_delay = speed_of_duration(data.frames[0].duration);
      data.has_frame_delay = true;
    }
    // A frame's 65,535 ms stands for any longer time, which its 16 bits cannot hold.
    const int kept = frame_milliseconds(data.enemy.frame_delay);
    for (SheetFrame& frame : data.frames)
      if (kept > kLongestFrame && frame.duration == kLongestFrame) frame.duration = kept;
  } catch (const ReadRefusal& e) {
    out = SpriteEnemy{};
    return e.message;
  }
  return "";
}
