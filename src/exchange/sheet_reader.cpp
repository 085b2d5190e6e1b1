// Reading the sheet's JSON with nlohmann-json: every number checked against what an enemy may
// hold, every refusal naming its place.
#include "exchange/sheet_data.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "exchange/exchange.h"

namespace {

// Read in the file's order: the frames of the json-hash layout are the members of an object.
using In = nlohmann::ordered_json;

constexpr int kMaxPicture = 1 << 20;  // beyond any sheet of 42 frames at scale 8
// The longest frame an enemy can show: 7 x 468107 / 100 rounds to 32767 passes, the slowest
// speed the enemy file holds; a millisecond more would be 32768.
constexpr int kLongestDuration = 468107;

// --- reading ---------------------------------------------------------------------------------

struct DataError {
  std::string message;
};

std::string range_text(int lo, int hi) { return std::to_string(lo) + ".." + std::to_string(hi); }

const In* find(const In& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string member_path(const std::string& path, const char* key) {
  return path.empty() ? key : path + "." + key;
}

std::string item_path(const std::string& path, size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

const In& object_at(const In& v, const std::string& path) {
  if (!v.is_object()) throw DataError{path + " is not an object"};
  return v;
}

const In& array_at(const In& v, const std::string& path, size_t most, const char* what) {
  if (!v.is_array()) throw DataError{path + " is not an array"};
  if (v.size() > most)
    throw DataError{path + " lists " + std::to_string(v.size()) + " " + what +
                    "; an enemy has at most " + std::to_string(most)};
  return v;
}

const In& need(const In& object, const char* key, const std::string& path) {
  const In* v = find(object, key);
  if (v == nullptr) throw DataError{member_path(path, key) + " is missing"};
  return *v;
}

int whole(const In& v, const std::string& path, int lo, int hi) {
  if (v.is_number()) {
    const double d = v.get<double>();
    if (d == std::floor(d) && d >= lo && d <= hi) return static_cast<int>(d);
  }
  throw DataError{path + " is not a whole number " + range_text(lo, hi)};
}

int whole_member(const In& object, const char* key, const std::string& path, int lo, int hi) {
  return whole(need(object, key, path), member_path(path, key), lo, hi);
}

float single(const In& v, const std::string& path) {
  // The largest single-precision value is written as 3.4028235e+38, a little above it; every
  // number short of half a step above it rounds to it.
  const double beyond = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
  if (v.is_number()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && std::fabs(d) < beyond)
      return static_cast<float>(std::clamp(d, -double(FLT_MAX), double(FLT_MAX)));
  }
  throw DataError{path + " is not a number within single precision"};
}

std::string enemy_text(const In& object, const char* key, const std::string& path) {
  const In* v = find(object, key);
  if (v == nullptr) return "";
  std::string bytes;
  if (!v->is_string() || !utf8_to_latin1(v->get<std::string>(), bytes))
    throw DataError{member_path(path, key) + " is not text of characters 0..255"};
  return bytes;
}

}  // namespace

// 7 ms / 100, halves to even as every value the editor rounds, and at least one.
int speed_of_duration(int ms) {
  const int hundredths = 7 * ms, passes = hundredths / 100, rest = hundredths % 100;
  const bool up = rest > 50 || (rest == 50 && passes % 2 == 1);
  return std::max(1, passes + (up ? 1 : 0));
}

namespace {

bool flag(const In& entry, const char* key) {
  const In* v = find(entry, key);
  return v != nullptr && v->is_boolean() && v->get<bool>();
}

// A packer's trimming: the frame is the part spriteSourceSize places in a picture of
// sourceSize, whose size the frame's cell must hold (checked where the scale is known).
void read_trim(const In& entry, const std::string& path, SheetFrame& frame) {
  const std::string where = member_path(path, "spriteSourceSize");
  const In& part = object_at(need(entry, "spriteSourceSize", path), where);
  frame.offset_x = whole_member(part, "x", where, 0, kMaxPicture);
  frame.offset_y = whole_member(part, "y", where, 0, kMaxPicture);
  const int w = whole_member(part, "w", where, 1, kMaxPicture);
  const int h = whole_member(part, "h", where, 1, kMaxPicture);
  if (w != frame.w || h != frame.h)
    throw DataError{path + " is trimmed to " + std::to_string(frame.w) + " x " +
                    std::to_string(frame.h) + ", but its spriteSourceSize is " + std::to_string(w) +
                    " x " + std::to_string(h)};
  const std::string size_path = member_path(path, "sourceSize");
  const In& size = object_at(need(entry, "sourceSize", path), size_path);
  frame.source_w = whole_member(size, "w", size_path, 1, kMaxPicture);
  frame.source_h = whole_member(size, "h", size_path, 1, kMaxPicture);
  if (frame.offset_x + w > frame.source_w || frame.offset_y + h > frame.source_h)
    throw DataError{path + " is trimmed to a part that reaches beyond its sourceSize"};
}

SheetFrame read_frame(const In& entry, const std::string& path) {
  object_at(entry, path);
  SheetFrame frame;
  if (const In* name = find(entry, "filename"); name != nullptr && name->is_string())
    frame.filename = name->get<std::string>();
  const std::string where = member_path(path, "frame");
  const In& rect = object_at(need(entry, "frame", path), where);
  frame.x = whole_member(rect, "x", where, 0, kMaxPicture);
  frame.y = whole_member(rect, "y", where, 0, kMaxPicture);
  frame.w = whole_member(rect, "w", where, 1, kMaxPicture);
  frame.h = whole_member(rect, "h", where, 1, kMaxPicture);
  if (const In* d = find(entry, "duration"); d != nullptr) {
    frame.duration = whole(*d, member_path(path, "duration"), 0, kLongestDuration);
    frame.has_duration = true;
  }
  frame.rotated = flag(entry, "rotated");
  frame.trimmed = flag(entry, "trimmed");
  if (frame.trimmed) {
    read_trim(entry, path, frame);
  } else {
    frame.source_w = frame.w;
    frame.source_h = frame.h;
  }
  return frame;
}

int read_scale(const In& meta) {
  const In* scale = find(meta, "scale");
  if (scale == nullptr) return 1;
  // Sprite tools write the scale as a string ("1"); a number is taken too.
  if (scale->is_string()) {
    const std::string text = scale->get<std::string>();
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= 1 &&
        value <= 8)
      return value;
    throw DataError{"meta.scale is not a whole number 1..8"};
  }
  return whole(*scale, "meta.scale", 1, 8);
}

// A slice key as a box: the enemy's corners when the key has them, else its bounds brought
// back from picture pixels (an empty bounds is a box not in use). A key without a value is a
// box another tool drew: it counts as in use.
BoxRecord read_key_box(const In& key, const std::string& path, int scale) {
  BoxRecord box;
  if (const In* corners = find(key, "corners"); corners != nullptr) {
    const std::string where = member_path(path, "corners");
    object_at(*corners, where);
    box.x0 = whole_member(*corners, "x0", where, 0, 99);
    box.y0 = whole_member(*corners, "y0", where, 0, 99);
    box.x1 = whole_member(*corners, "x1", where, 0, 99);
    box.y1 = whole_member(*corners, "y1", where, 0, 99);
  } else {
    const std::string where = member_path(path, "bounds");
    const In& bounds = object_at(need(key, "bounds", path), where);
    const int x = whole_member(bounds, "x", where, 0, 100 * scale - 1);
    const int y = whole_member(bounds, "y", where, 0, 100 * scale - 1);
    const int w = whole_member(bounds, "w", where, 0, 100 * scale - x);
    const int h = whole_member(bounds, "h", where, 0, 100 * scale - y);
    if (w == 0 || h == 0) return BoxRecord{};
    box = {x / scale, y / scale, (x + w - 1) / scale, (y + h - 1) / scale, 0};
  }
  const In* value = find(key, "value");
  box.value = value == nullptr ? 1 : whole(*value, member_path(path, "value"), 0, 99);
  return box;
}

// The boxes of every frame from the slices named for the four boxes (sheet_tags.h), by
// Aseprite's keyframe rule: a key gives its frame and the following ones the box, until the
// next key; before a slice's first key the box is unused. A file this program wrote before it
// followed the rule (data.keys_per_frame) has a key on each frame whose box is in use.
void read_slices(const In& slices, SheetData& data) {
  array_at(slices, "meta.slices", SIZE_MAX, "slices");
  const size_t frames = data.enemy.frames.size();
  for (size_t s = 0; s < slices.size(); ++s) {
    const std::string path = item_path("meta.slices", s);
    const In& slice = object_at(slices[s], path);
    const In* name = find(slice, "name");
    if (name == nullptr || !name->is_string()) continue;
    const int kind = box_of_slice_name(name->get<std::string>());
    if (kind < 0) continue;  // a slice of some other meaning
    const In* keys = find(slice, "keys");
    if (keys == nullptr) continue;
    array_at(*keys, member_path(path, "keys"), SIZE_MAX, "keys");
    std::vector<std::pair<int, BoxRecord>> keyed;  // by frame, in the file's order
    for (size_t k = 0; k < keys->size(); ++k) {
      const std::string where = item_path(member_path(path, "keys"), k);
      const In& key = object_at((*keys)[k], where);
      if (frames == 0) throw DataError{where + " is a key of a sheet without frames"};
      const int frame = whole_member(key, "frame", where, 0, static_cast<int>(frames) - 1);
      keyed.push_back({frame, read_key_box(key, where, data.scale)});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 0; k < keyed.size(); ++k) {
      const size_t end = data.keys_per_frame    ? keyed[k].first + 1
                         : k + 1 < keyed.size() ? keyed[k + 1].first
                                                : frames;
      for (size_t f = keyed[k].first; f < end; ++f)
        data.enemy.frames[f].boxes[kind] = keyed[k].second;
    }
  }
}

BehaviourRecord read_behaviour(const In& entry, const std::string& path) {
  object_at(entry, path);
  BehaviourRecord b;
  b.text_a = enemy_text(entry, "text_a", path);
  b.text_b = enemy_text(entry, "text_b", path);
  if (const In* extra = find(entry, "extra"); extra != nullptr) {
    const std::string where = member_path(path, "extra");
    if (!extra->is_array() || extra->size() != 4) throw DataError{where + " is not four numbers"};
    for (size_t n = 0; n < 4; ++n) b.extra[n] = single((*extra)[n], item_path(where, n));
  }
  if (const In* steps = find(entry, "steps"); steps != nullptr) {
    const std::string where = member_path(path, "steps");
    array_at(*steps, where, kMaxSteps, "steps");
    for (size_t k = 0; k < steps->size(); ++k) {
      const std::string step_path = item_path(where, k);
      const In& step = object_at((*steps)[k], step_path);
      StepRecord s;
      s.frame = whole_member(step, "frame", step_path, -1, kLastFrameIndex);
      if (const In* moves = find(step, "moves"); moves != nullptr) {
        const std::string moves_path = member_path(step_path, "moves");
        if (!moves->is_array() || moves->size() != 2)
          throw DataError{moves_path + " is not two numbers"};
        s.move_a = whole((*moves)[0], item_path(moves_path, 0), kWordMin, kWordMax);
        s.move_b = whole((*moves)[1], item_path(moves_path, 1), kWordMin, kWordMax);
      }
      b.steps.push_back(s);
    }
  }
  if (const In* follow = find(entry, "follow"); follow != nullptr) {
    const std::string where = member_path(path, "follow");
    if (!follow->is_array() || follow->size() != 3)
      throw DataError{where + " is not three numbers"};
    for (size_t n = 0; n < 3; ++n)
      b.follow[n] = whole((*follow)[n], item_path(where, n), kWordMin, kWordMax);
  }
  return b;
}

// A tag's repeat: Aseprite writes it as a string ("3"), absent or "0" for a tag that loops.
int read_repeat(const In& tag, const std::string& path) {
  const In* repeat = find(tag, "repeat");
  if (repeat == nullptr) return 1;
  const std::string where = member_path(path, "repeat");
  int value = 0;
  if (repeat->is_string()) {
    const std::string text = repeat->get<std::string>();
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0 ||
        value > kMaxSteps)
      throw DataError{where + " is not a whole number " + range_text(0, kMaxSteps)};
  } else {
    value = whole(*repeat, where, 0, kMaxSteps);
  }
  return std::max(value, 1);
}

std::string tag_path(const In& tag, size_t t) {
  std::string path = item_path("meta.frameTags", t);
  if (const In* name = find(tag, "name"); name != nullptr && name->is_string())
    path += " (" + In(name->get<std::string>()).dump(-1, ' ', false, In::error_handler_t::replace) +
            ")";
  return path;
}

// Frame tags as behaviours, for a JSON without "kv": each tag a behaviour whose steps are the
// frames it plays (sheet_tags.h: forward, reverse, there and back, repeated), moves 0, named by
// the tag when the name is Latin-1 on one line. A direction of another name plays forward.
void read_frame_tags(const In& tags, SheetData& data) {
  array_at(tags, "meta.frameTags", kMaxBehaviours, "tags");
  const int last = static_cast<int>(data.frames.size()) - 1;
  for (size_t t = 0; t < tags.size(); ++t) {
    object_at(tags[t], item_path("meta.frameTags", t));
    const In& tag = tags[t];
    const std::string path = tag_path(tag, t);
    if (last < 0) throw DataError{path + " is a tag of a sheet without frames"};
    TagRun run;
    run.from = whole_member(tag, "from", path, 0, last);
    run.to = whole_member(tag, "to", path, run.from, last);
    if (const In* direction = find(tag, "direction");
        direction != nullptr && direction->is_string())
      direction_of_name(direction->get<std::string>(), run.direction);
    run.repeat = read_repeat(tag, path);
    const int span = run.to - run.from + 1;
    const bool back =
        run.direction == TagDirection::pingpong || run.direction == TagDirection::pingpong_reverse;
    const long steps = static_cast<long>(back ? std::max(2 * span - 2, 1) : span) * run.repeat;
    if (steps > kMaxSteps)
      throw DataError{path + " plays " + std::to_string(steps) + " steps (frames " +
                      std::to_string(run.from) + ".." + std::to_string(run.to) + " " +
                      direction_name(run.direction) +
                      (run.repeat > 1 ? ", " + std::to_string(run.repeat) + " times" : "") +
                      "); a behaviour has at most " + std::to_string(kMaxSteps)};
    BehaviourRecord b;
    const In* name = find(tag, "name");
    std::string text;
    if (name != nullptr && name->is_string() && utf8_to_latin1(name->get<std::string>(), text) &&
        text.find_first_of("\r\n") == std::string::npos)
      b.text_a = text;
    for (int f : tag_run_frames(run)) b.steps.push_back({f, 0, 0});
    data.enemy.behaviours.push_back(b);
  }
}

void read_kv_boxes(const In& boxes, SheetData& data) {
  array_at(boxes, "kv.boxes", kFrameCount, "frames of boxes");
  data.kv_boxes = true;
  for (size_t f = 0; f < boxes.size() && f < data.enemy.frames.size(); ++f) {
    const std::string where = item_path("kv.boxes", f);
    if (!boxes[f].is_array() || boxes[f].size() != 4) throw DataError{where + " is not four boxes"};
    for (size_t kind = 0; kind < 4; ++kind) {
      const std::string path = item_path(where, kind);
      const In& box = object_at(boxes[f][kind], path);
      BoxRecord& b = data.enemy.frames[f].boxes[kind];
      b.x0 = whole_member(box, "x0", path, 0, 99);
      b.y0 = whole_member(box, "y0", path, 0, 99);
      b.x1 = whole_member(box, "x1", path, 0, 99);
      b.y1 = whole_member(box, "y1", path, 0, 99);
      b.value = whole_member(box, "value", path, 0, 99);
    }
  }
}

void read_kv(const In& kv, SheetData& data) {
  object_at(kv, "kv");
  data.has_kv = true;
  if (const In* delay = find(kv, "frame_delay"); delay != nullptr) {
    data.enemy.frame_delay = whole(*delay, "kv.frame_delay", kWordMin, kWordMax);
    data.has_frame_delay = true;
  }
  if (const In* lines = find(kv, "frame_lines"); lines != nullptr) {
    array_at(*lines, "kv.frame_lines", kFrameCount, "frame lines");
    for (size_t f = 0; f < lines->size() && f < data.enemy.frames.size(); ++f) {
      const std::string where = item_path("kv.frame_lines", f);
      const In& rect = object_at((*lines)[f], where);
      FrameRect& r = data.enemy.frames[f].rect;
      r.left = whole_member(rect, "x", where, 0, 99);
      r.top = whole_member(rect, "y", where, 0, 99);
      r.width = whole_member(rect, "w", where, 0, 100 - r.left);
      r.height = whole_member(rect, "h", where, 0, 100 - r.top);
    }
  }
  if (const In* behaviours = find(kv, "behaviours"); behaviours != nullptr) {
    array_at(*behaviours, "kv.behaviours", kMaxBehaviours, "behaviours");
    for (size_t b = 0; b < behaviours->size(); ++b)
      data.enemy.behaviours.push_back(
          read_behaviour((*behaviours)[b], item_path("kv.behaviours", b)));
  }
  if (const In* named = find(kv, "named_values"); named != nullptr) {
    array_at(*named, "kv.named_values", kNamedValueCount, "named values");
    for (size_t i = 0; i < named->size(); ++i) {
      const std::string where = item_path("kv.named_values", i);
      const In& entry = object_at((*named)[i], where);
      data.enemy.named_values[i] = whole_member(entry, "value", where, kWordMin, kWordMax);
      data.value_names[i] = enemy_text(entry, "name", where);
    }
  }
}

// The frames of the json-array layout (a list of entries with their filename) or of the
// json-hash layout (the entries as members named by their filename), in the file's order. A
// frame is named in messages by its place and its name: frames[3] ("bat 3").
void read_frames(const In& frames, SheetData& data) {
  if (frames.is_object()) {
    if (frames.size() > kFrameCount)
      throw DataError{"frames lists " + std::to_string(frames.size()) +
                      " frames; an enemy has at most " + std::to_string(kFrameCount)};
    for (const auto& [name, entry] : frames.items()) {
      data.frames.push_back(read_frame(entry, "frames[" + In(name).dump() + "]"));
      data.frames.back().filename = name;
    }
    return;
  }
  array_at(frames, "frames", kFrameCount, "frames");
  for (size_t f = 0; f < frames.size(); ++f) {
    std::string path = item_path("frames", f);
    if (const In* name = frames[f].is_object() ? find(frames[f], "filename") : nullptr;
        name != nullptr && name->is_string())
      path += " (" + name->dump(-1, ' ', false, In::error_handler_t::replace) + ")";
    data.frames.push_back(read_frame(frames[f], path));
  }
}

// The number a frame's name ends with, its last run of digits ("bat_03.png": 3); -1 for none.
long number_in_name(const std::string& name) {
  const size_t end = name.find_last_of("0123456789");
  if (end == std::string::npos) return -1;
  size_t start = end;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
  if (end - start >= 9) return -1;  // no frame is numbered so high
  return std::stol(name.substr(start, end - start + 1));
}

// Packers list frames in an order of their own (bat 0, bat 1, bat 10, bat 11 ...). When every
// frame's name holds a number and no two the same, the frames are put in the order of those
// numbers, and with them the frames the tags and slices gave boxes and steps.
void number_by_names(SheetData& data) {
  const size_t count = data.frames.size();
  std::vector<std::pair<long, size_t>> numbered;  // (number, place in the file)
  for (size_t f = 0; f < count; ++f) {
    const long number = number_in_name(data.frames[f].filename);
    if (number < 0) return;
    numbered.push_back({number, f});
  }
  std::sort(numbered.begin(), numbered.end());
  for (size_t k = 1; k < count; ++k)
    if (numbered[k].first == numbered[k - 1].first) return;
  bool moved = false;
  std::vector<int> place(count);  // the new number of the file's frame f
  for (size_t k = 0; k < count; ++k) {
    place[numbered[k].second] = static_cast<int>(k);
    moved = moved || numbered[k].second != k;
  }
  if (!moved) return;
  std::vector<SheetFrame> frames(count);
  std::vector<SavedFrame> saved(count);
  for (size_t f = 0; f < count; ++f) {
    frames[place[f]] = data.frames[f];
    saved[place[f]] = data.enemy.frames[f];
  }
  data.frames = std::move(frames);
  data.enemy.frames = std::move(saved);
  for (BehaviourRecord& b : data.enemy.behaviours)
    for (StepRecord& s : b.steps)
      if (s.frame >= 0) s.frame = place[s.frame];
  data.numbered_by_names = "the frames are numbered by the numbers in their names (" +
                           data.frames.front().filename +
                           " is frame 0), not by their order in "
                           "the file";
}

// Phaser 3's multi-atlas layout: the frames and the picture's meta under "textures", one entry
// a picture. Import reads one picture, so the file must list one.
const In& only_texture(const In& root) {
  const In& textures = need(root, "textures", "");
  if (!textures.is_array()) throw DataError{"textures is not an array"};
  if (textures.size() != 1)
    throw DataError{"textures lists " + std::to_string(textures.size()) +
                    " pictures; an import reads one sheet"};
  return object_at(textures[0], "textures[0]");
}

void read_picture_meta(const In& meta, SheetData& data, const std::string& path) {
  data.scale = read_scale(meta);
  if (const In* image = find(meta, "image"); image != nullptr && image->is_string())
    data.image = image->get<std::string>();
  if (const In* size = find(meta, "size"); size != nullptr) {
    const std::string where = member_path(path, "size");
    object_at(*size, where);
    data.width = whole_member(*size, "w", where, 0, kMaxPicture);
    data.height = whole_member(*size, "h", where, 0, kMaxPicture);
  }
}

void read_root(const In& root, SheetData& data) {
  object_at(root, "the JSON");
  const bool multi_atlas = find(root, "frames") == nullptr && find(root, "textures") != nullptr;
  const In& picture = multi_atlas ? only_texture(root) : root;
  read_frames(need(picture, "frames", multi_atlas ? "textures[0]" : ""), data);
  data.enemy.frames.resize(data.frames.size());
  if (multi_atlas) read_picture_meta(picture, data, "textures[0]");
  if (const In* meta = find(root, "meta"); meta != nullptr) {
    object_at(*meta, "meta");
    if (!multi_atlas) read_picture_meta(*meta, data, "meta");
    const In* app = find(*meta, "app");
    data.keys_per_frame = app != nullptr && *app == kOldApp;
    if (const In* slices = find(*meta, "slices"); slices != nullptr) read_slices(*slices, data);
  }
  if (const In* kv = find(root, "kv"); kv != nullptr) {
    read_kv(*kv, data);
  } else {
    if (const In* meta = find(root, "meta"); meta != nullptr)
      if (const In* tags = find(*meta, "frameTags"); tags != nullptr) read_frame_tags(*tags, data);
    number_by_names(data);
  }
  // Without the enemy's own speed, the first frame's duration gives it.
  if (!data.has_frame_delay && !data.frames.empty() && data.frames[0].has_duration) {
    data.enemy.frame_delay = speed_of_duration(data.frames[0].duration);
    data.has_frame_delay = true;
  }
}

}  // namespace

bool read_sheet_data(const std::string& text, SheetData& data, std::string& error) {
  data = SheetData{};
  In root;
  try {
    root = In::parse(text);
  } catch (const In::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without its tag;
    // a number too large for a double is an out_of_range error of its own.
    const std::string what = e.what();
    const size_t tag_end = what.find("] ");
    error = "not JSON: " + (tag_end == std::string::npos ? what : what.substr(tag_end + 2));
    return false;
  }
  try {
    read_root(root, data);
  } catch (const DataError& e) {
    error = e.message;
    data = SheetData{};
    return false;
  }
  return true;
}

KvRead read_enemy_kv(const std::string& text, SheetData& data, std::string& error) {
  In root;
  try {
    root = In::parse(text);
  } catch (const In::exception&) {
    return KvRead::absent;
  }
  const In* kv = root.is_object() ? find(root, "kv") : nullptr;
  if (kv == nullptr) return KvRead::absent;
  try {
    read_kv(*kv, data);
    if (const In* boxes = find(*kv, "boxes"); boxes != nullptr) read_kv_boxes(*boxes, data);
  } catch (const DataError& e) {
    error = e.message;
    return KvRead::refused;
  }
  return KvRead::read;
}
