// Writing and reading the sheet's JSON with nlohmann-json. Written with its keys in a fixed
// order, so the same enemy always gives the same bytes.
#include "exchange/sheet_data.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "exchange/exchange.h"
#include "platform/float_text.h"

const std::array<const char*, 4> kBoxSliceNames = {"attack 1", "attack 2", "hit 1", "hit 2"};

namespace {

using Out = nlohmann::ordered_json;
// Read in the file's order: the frames of the json-hash layout are the members of an object.
using In = nlohmann::ordered_json;

// The colours sprite tools draw the slices in: attack boxes red and orange, hit boxes blue.
constexpr std::array<const char*, 4> kSliceColours = {"#ff0000ff", "#ff8000ff", "#0000ffff",
                                                      "#00c0ffff"};
constexpr int kMaxPicture = 1 << 20;  // beyond any sheet of 42 frames at scale 8
// The longest frame an enemy can show: 7 x 468107 / 100 rounds to 32767 passes, the slowest
// speed the enemy file holds; a millisecond more would be 32768.
constexpr int kLongestDuration = 468107;

// --- writing ---------------------------------------------------------------------------------
// The text is written straight out, in a fixed layout: one entry a line (a frame, a slice key,
// a step, a named value), the groups that hold such entries spread over lines with one blank of
// indent a level. Building a JSON tree first would cost more than the rest of an export.
class JsonWriter {
 public:
  std::string out;

  // Spread groups: each item on a line of its own.
  void open(char bracket) {
    out += bracket;
    empty_.push_back(true);
  }
  void item() {
    out += empty_.back() ? "\n" : ",\n";
    empty_.back() = false;
    out.append(empty_.size(), ' ');
  }
  void member(const char* key) {
    item();
    out += '"';
    out += key;
    out += "\": ";
  }
  void close(char bracket) {
    const bool empty = empty_.back();
    empty_.pop_back();
    if (!empty) {
      out += '\n';
      out.append(empty_.size(), ' ');
    }
    out += bracket;
  }

  // Flat pieces. `key` writes the comma before every key but a group's first.
  void key(const char* k, bool first = false) {
    if (!first) out += ',';
    out += '"';
    out += k;
    out += "\":";
  }
  void number(int value) {
    char buffer[16];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
  }
  // The shortest decimal that reads back as the single-precision value, as the enemy file
  // writes it, so 0.1 stands as 0.1 and not as the double nearest to the float.
  void decimal(float value) {
    // "-0" would read back as the whole number 0; as a decimal it keeps its sign.
    if (value == 0 && std::signbit(value)) {
      out += "-0.0";
      return;
    }
    char buffer[32];
    const auto written = float_to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
  }
  void text(const std::string& utf8) {
    // File names come from the command line and need not be UTF-8; they are only informative.
    out += Out(utf8).dump(-1, ' ', false, Out::error_handler_t::replace);
  }
  void rect(int x, int y, int w, int h) {
    out += "{\"x\":";
    number(x);
    out += ",\"y\":";
    number(y);
    out += ",\"w\":";
    number(w);
    out += ",\"h\":";
    number(h);
    out += '}';
  }
  void size(int w, int h) {
    out += "{\"w\":";
    number(w);
    out += ",\"h\":";
    number(h);
    out += '}';
  }

 private:
  std::vector<bool> empty_;  // per open spread group: no item written yet
};

void put_frame(JsonWriter& j, const SheetFrame& f, int cell, bool hash) {
  if (hash) {
    j.text(f.filename);
    j.out += ": {";
    j.key("frame", true);
  } else {
    j.out += '{';
    j.key("filename", true);
    j.text(f.filename);
    j.key("frame");
  }
  j.rect(f.x, f.y, f.w, f.h);
  j.out += ",\"rotated\":false,\"trimmed\":false";
  j.key("spriteSourceSize");
  j.rect(0, 0, cell, cell);
  j.key("sourceSize");
  j.size(cell, cell);
  j.key("duration");
  j.number(f.duration);
  j.out += '}';
}

// A box as a slice key: its bounds in picture pixels, as sprite tools take them, and the
// enemy's own corners, whose order the enemy file keeps.
void put_box_key(JsonWriter& j, int frame, const BoxRecord& box, int scale) {
  const int left = std::min(box.x0, box.x1), top = std::min(box.y0, box.y1);
  const int w = std::abs(box.x1 - box.x0) + 1, h = std::abs(box.y1 - box.y0) + 1;
  j.out += '{';
  j.key("frame", true);
  j.number(frame);
  j.key("bounds");
  j.rect(left * scale, top * scale, w * scale, h * scale);
  j.key("value");
  j.number(box.value);
  j.out += ",\"corners\":{\"x0\":";
  j.number(box.x0);
  j.out += ",\"y0\":";
  j.number(box.y0);
  j.out += ",\"x1\":";
  j.number(box.x1);
  j.out += ",\"y1\":";
  j.number(box.y1);
  j.out += "}}";
}

bool box_unused(const BoxRecord& b) {
  return b.x0 == 0 && b.y0 == 0 && b.x1 == 0 && b.y1 == 0 && b.value == 0;
}

// Each box a slice; a frame whose box is empty (as a fresh frame has it) has no key, so the
// slice is absent there.
void put_slices(JsonWriter& j, const SheetData& data) {
  j.open('[');
  for (size_t kind = 0; kind < kBoxSliceNames.size(); ++kind) {
    j.item();
    j.open('{');
    j.member("name");
    j.text(kBoxSliceNames[kind]);
    j.member("color");
    j.text(kSliceColours[kind]);
    j.member("keys");
    j.open('[');
    for (size_t f = 0; f < data.enemy.frames.size(); ++f) {
      const BoxRecord& box = data.enemy.frames[f].boxes[kind];
      if (box_unused(box)) continue;
      j.item();
      put_box_key(j, static_cast<int>(f), box, data.scale);
    }
    j.close(']');
    j.close('}');
  }
  j.close(']');
}

std::string behaviour_name(size_t b) { return "behaviour " + std::to_string(b + 1); }

// The frames a behaviour's steps show as one run from..to of consecutive frames, ascending;
// false when they are no such run (or show a frame the sheet does not have).
bool ascending_run(const BehaviourRecord& b, size_t frames, int& from, int& to) {
  if (b.steps.empty()) return false;
  from = b.steps.front().frame;
  for (size_t k = 0; k < b.steps.size(); ++k)
    if (b.steps[k].frame != from + static_cast<int>(k)) return false;
  to = b.steps.back().frame;
  return from >= 0 && static_cast<size_t>(to) < frames;
}

// Aseprite's frame tags, as engines' Aseprite loaders read them: one for each behaviour whose
// steps play frames in order.
void put_frame_tags(JsonWriter& j, const SheetData& data) {
  j.open('[');
  for (size_t b = 0; b < data.enemy.behaviours.size(); ++b) {
    int from = 0, to = 0;
    if (!ascending_run(data.enemy.behaviours[b], data.frames.size(), from, to)) continue;
    j.item();
    j.out += '{';
    j.key("name", true);
    j.text(behaviour_name(b));
    j.key("from");
    j.number(from);
    j.key("to");
    j.number(to);
    j.out += ",\"direction\":\"forward\"}";
  }
  j.close(']');
}

// The animations map that pixi.js and TexturePacker read: every behaviour's steps as frame
// names, in order and with repeats; a step without a frame (or with one the sheet lacks) has
// no name and is left out.
void put_animations(JsonWriter& j, const SheetData& data) {
  j.open('{');
  for (size_t b = 0; b < data.enemy.behaviours.size(); ++b) {
    j.member(behaviour_name(b).c_str());
    j.out += '[';
    bool first = true;
    for (const StepRecord& s : data.enemy.behaviours[b].steps) {
      if (s.frame < 0 || static_cast<size_t>(s.frame) >= data.frames.size()) continue;
      if (!first) j.out += ',';
      first = false;
      j.text(data.frames[s.frame].filename);
    }
    j.out += ']';
  }
  j.close('}');
}

void put_behaviour(JsonWriter& j, const BehaviourRecord& b) {
  j.open('{');
  j.member("text_a");
  j.text(latin1_to_utf8(b.text_a));
  j.member("text_b");
  j.text(latin1_to_utf8(b.text_b));
  // The enemy file holds the extra numbers only after a second text.
  if (!b.text_b.empty()) {
    j.member("extra");
    for (size_t n = 0; n < b.extra.size(); ++n) {
      j.out += n == 0 ? '[' : ',';
      j.decimal(b.extra[n]);
    }
    j.out += ']';
  }
  j.member("steps");
  j.open('[');
  for (const StepRecord& s : b.steps) {
    j.item();
    j.out += "{\"frame\":";
    j.number(s.frame);
    j.out += ",\"moves\":[";
    j.number(s.move_a);
    j.out += ',';
    j.number(s.move_b);
    j.out += "]}";
  }
  j.close(']');
  j.member("follow");
  for (size_t n = 0; n < b.follow.size(); ++n) {
    j.out += n == 0 ? '[' : ',';
    j.number(b.follow[n]);
  }
  j.out += ']';
  j.close('}');
}

// Each frame's four boxes as the enemy has them, corners in their order and value.
void put_kv_boxes(JsonWriter& j, const SheetData& data) {
  j.member("boxes");
  j.open('[');
  for (const SavedFrame& f : data.enemy.frames) {
    j.item();
    for (size_t kind = 0; kind < f.boxes.size(); ++kind) {
      const BoxRecord& b = f.boxes[kind];
      j.out += kind == 0 ? '[' : ',';
      j.out += "{\"x0\":";
      j.number(b.x0);
      j.out += ",\"y0\":";
      j.number(b.y0);
      j.out += ",\"x1\":";
      j.number(b.x1);
      j.out += ",\"y1\":";
      j.number(b.y1);
      j.out += ",\"value\":";
      j.number(b.value);
      j.out += '}';
    }
    j.out += ']';
  }
  j.close(']');
}

void put_kv(JsonWriter& j, const SheetData& data) {
  j.open('{');
  j.member("frame_delay");
  j.number(data.enemy.frame_delay);
  j.member("frame_lines");
  j.open('[');
  for (const SavedFrame& f : data.enemy.frames) {
    j.item();
    j.rect(f.rect.left, f.rect.top, f.rect.width, f.rect.height);
  }
  j.close(']');
  j.member("behaviours");
  j.open('[');
  for (const BehaviourRecord& b : data.enemy.behaviours) {
    j.item();
    put_behaviour(j, b);
  }
  j.close(']');
  j.member("named_values");
  j.open('[');
  for (int i = 0; i < kNamedValueCount; ++i) {
    j.item();
    j.out += '{';
    const bool named = !data.value_names[i].empty();
    if (named) {
      j.key("name", true);
      j.text(latin1_to_utf8(data.value_names[i]));
    }
    j.key("value", !named);
    j.number(data.enemy.named_values[i]);
    j.out += '}';
  }
  j.close(']');
  if (data.kv_boxes) put_kv_boxes(j, data);
  j.close('}');
}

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

// The passes of 1/70 s that a duration of `ms` milliseconds lasts: 7 ms / 100, halves to even
// as every value the editor rounds, and at least one.
}  // namespace

int speed_of_duration(int ms) {
  const int hundredths = 7 * ms, passes = hundredths / 100, rest = hundredths % 100;
  const bool up = rest > 50 || (rest == 50 && passes % 2 == 1);
  return std::max(1, passes + (up ? 1 : 0));
}

namespace {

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

// The boxes of every frame from the slices named like the four boxes: each key gives the box
// of its frame; a frame without a key has the box unused (the slice is absent there).
void read_slices(const In& slices, SheetData& data) {
  array_at(slices, "meta.slices", SIZE_MAX, "slices");
  const size_t frames = data.enemy.frames.size();
  for (size_t s = 0; s < slices.size(); ++s) {
    const std::string path = item_path("meta.slices", s);
    const In& slice = object_at(slices[s], path);
    const In* name = find(slice, "name");
    if (name == nullptr || !name->is_string()) continue;
    const auto kind =
        std::find(kBoxSliceNames.begin(), kBoxSliceNames.end(), name->get<std::string>());
    if (kind == kBoxSliceNames.end()) continue;  // a slice of some other meaning
    const In* keys = find(slice, "keys");
    if (keys == nullptr) continue;
    array_at(*keys, member_path(path, "keys"), SIZE_MAX, "keys");
    for (size_t k = 0; k < keys->size(); ++k) {
      const std::string where = item_path(member_path(path, "keys"), k);
      const In& key = object_at((*keys)[k], where);
      if (frames == 0) throw DataError{where + " is a key of a sheet without frames"};
      const int frame = whole_member(key, "frame", where, 0, static_cast<int>(frames) - 1);
      data.enemy.frames[frame].boxes[kind - kBoxSliceNames.begin()] =
          read_key_box(key, where, data.scale);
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

// Frame tags as behaviours, for a JSON without "kv": each tag a behaviour showing its frames
// in order (backwards for "reverse"), moves 0, named by the tag when the name is Latin-1.
void read_frame_tags(const In& tags, SheetData& data) {
  array_at(tags, "meta.frameTags", kMaxBehaviours, "tags");
  const int last = static_cast<int>(data.frames.size()) - 1;
  for (size_t t = 0; t < tags.size(); ++t) {
    const std::string path = item_path("meta.frameTags", t);
    const In& tag = object_at(tags[t], path);
    if (last < 0) throw DataError{path + " is a tag of a sheet without frames"};
    const int from = whole_member(tag, "from", path, 0, last);
    const int to = whole_member(tag, "to", path, from, last);
    if (to - from + 1 > kMaxSteps)
      throw DataError{path + " spans " + std::to_string(to - from + 1) +
                      " frames; a behaviour has at most " + std::to_string(kMaxSteps) + " steps"};
    BehaviourRecord b;
    const In* name = find(tag, "name");
    std::string text;
    if (name != nullptr && name->is_string() && utf8_to_latin1(name->get<std::string>(), text) &&
        text.find_first_of("\r\n") == std::string::npos)
      b.text_a = text;
    const In* direction = find(tag, "direction");
    const bool reverse = direction != nullptr && *direction == "reverse";
    for (int f = from; f <= to; ++f) b.steps.push_back({reverse ? from + to - f : f, 0, 0});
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
// json-hash layout (the entries as members named by their filename), in the file's order.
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
  for (size_t f = 0; f < frames.size(); ++f)
    data.frames.push_back(read_frame(frames[f], item_path("frames", f)));
}

void read_root(const In& root, SheetData& data) {
  object_at(root, "the JSON");
  read_frames(need(root, "frames", ""), data);
  data.enemy.frames.resize(data.frames.size());
  if (const In* meta = find(root, "meta"); meta != nullptr) {
    object_at(*meta, "meta");
    data.scale = read_scale(*meta);
    if (const In* image = find(*meta, "image"); image != nullptr && image->is_string())
      data.image = image->get<std::string>();
    if (const In* size = find(*meta, "size"); size != nullptr) {
      object_at(*size, "meta.size");
      data.width = whole_member(*size, "w", "meta.size", 0, kMaxPicture);
      data.height = whole_member(*size, "h", "meta.size", 0, kMaxPicture);
    }
    if (const In* slices = find(*meta, "slices"); slices != nullptr) read_slices(*slices, data);
  }
  if (const In* kv = find(root, "kv"); kv != nullptr) {
    read_kv(*kv, data);
  } else if (const In* meta = find(root, "meta"); meta != nullptr) {
    if (const In* tags = find(*meta, "frameTags"); tags != nullptr) read_frame_tags(*tags, data);
  }
  // Without the enemy's own speed, the first frame's duration gives it.
  if (!data.has_frame_delay && !data.frames.empty() && data.frames[0].has_duration) {
    data.enemy.frame_delay = speed_of_duration(data.frames[0].duration);
    data.has_frame_delay = true;
  }
}

}  // namespace

std::string sheet_data_json(const SheetData& data) {
  JsonWriter j;
  j.out.reserve(4096 + 1024 * data.frames.size());
  const int cell = 100 * data.scale;
  j.open('{');
  j.member("frames");
  j.open(data.hash ? '{' : '[');
  for (const SheetFrame& f : data.frames) {
    j.item();
    put_frame(j, f, cell, data.hash);
  }
  j.close(data.hash ? '}' : ']');
  j.member("animations");
  put_animations(j, data);
  j.member("meta");
  j.open('{');
  j.member("app");
  j.text("Dabwick");
  j.member("version");
  j.text("1.0");
  if (!data.image.empty()) {
    j.member("image");
    j.text(data.image);
  }
  j.member("format");
  j.text("I8");
  j.member("size");
  j.size(data.width, data.height);
  j.member("scale");
  j.text(std::to_string(data.scale));
  j.member("frameTags");
  put_frame_tags(j, data);
  j.member("slices");
  put_slices(j, data);
  j.close('}');
  j.member("kv");
  put_kv(j, data);
  j.close('}');
  return j.out + "\n";
}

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

std::string enemy_kv_json(const SheetData& data) {
  JsonWriter j;
  j.open('{');
  j.member("kv");
  SheetData with_boxes = data;
  with_boxes.kv_boxes = true;
  put_kv(j, with_boxes);
  j.close('}');
  return j.out;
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
