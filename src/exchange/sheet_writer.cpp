// Writing the sheet's JSON: straight out as text, with its keys in a fixed order, so the same
// enemy always gives the same bytes.
#include "exchange/sheet_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "exchange/exchange.h"
#include "platform/float_text.h"

namespace {

using Out = nlohmann::ordered_json;

// The colours sprite tools draw the slices in: attack boxes red and orange, hit boxes blue.
constexpr std::array<const char*, 4> kSliceColours = {"#ff0000ff", "#ff8000ff", "#0000ffff",
                                                      "#00c0ffff"};
// meta.app: the program and the layout it wrote, in words that loaders which tell layouts by
// this member look for (melonJS: "texturepacker" for a list of frames, "aseprite" for an object).
constexpr const char* kAppOfArray = "dabwick (texturepacker json-array, aseprite frameTags)";
constexpr const char* kAppOfHash = "dabwick (aseprite json-hash)";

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

bool same_box(const BoxRecord& a, const BoxRecord& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.value == b.value;
}

// A key where the box is not in use: bounds of no size, as Aseprite writes the end of a slice.
void put_empty_key(JsonWriter& j, int frame) {
  j.out += '{';
  j.key("frame", true);
  j.number(frame);
  j.key("bounds");
  j.rect(0, 0, 0, 0);
  j.out += '}';
}

// Each box a slice, keyed as Aseprite keys them: a key holds on the following frames until the
// next one, so a key stands where the box starts, changes or ends (an empty key) and nowhere
// else. A box is absent until its first key.
void put_slices(JsonWriter& j, const SheetData& data) {
  j.open('[');
  for (size_t kind = 0; kind < kBoxSliceNames.size(); ++kind) {
    j.item();
    j.open('{');
    j.member("name");
    j.text(box_slice_name(data.tag_format, data.title, kind));
    j.member("color");
    j.text(kSliceColours[kind]);
    j.member("keys");
    j.open('[');
    BoxRecord held{};
    for (size_t f = 0; f < data.enemy.frames.size(); ++f) {
      const BoxRecord& box = data.enemy.frames[f].boxes[kind];
      if (same_box(box, held)) continue;
      held = box;
      j.item();
      if (box_unused(box))
        put_empty_key(j, static_cast<int>(f));
      else
        put_box_key(j, static_cast<int>(f), box, data.scale);
    }
    j.close(']');
    j.close('}');
  }
  j.close(']');
}

// Aseprite's frame tags, as engines' Aseprite loaders read them: one for each behaviour whose
// steps are a run of frames (sheet_tags.h), forward, backward or there and back, repeated.
void put_frame_tags(JsonWriter& j, const SheetData& data) {
  j.open('[');
  const int frames = static_cast<int>(data.frames.size());
  for (size_t b = 0; b < data.enemy.behaviours.size(); ++b) {
    const std::optional<TagRun> run = tag_run_of_steps(data.enemy.behaviours[b].steps, frames);
    if (!run) continue;
    j.item();
    j.out += '{';
    j.key("name", true);
    j.text(behaviour_tag_name(data.tag_format, data.title, b));
    j.key("from");
    j.number(run->from);
    j.key("to");
    j.number(run->to);
    j.key("direction");
    j.text(direction_name(run->direction));
    // Aseprite writes the count as a string, and only for a tag that plays a set number of times.
    if (run->repeat > 1) {
      j.key("repeat");
      j.text(std::to_string(run->repeat));
    }
    j.out += '}';
  }
  j.close(']');
}

// The animations map that pixi.js and TexturePacker read: every behaviour's steps as frame
// names, in order and with repeats; a step without a frame (or with one the sheet lacks) has
// no name and is left out.
void put_animations(JsonWriter& j, const SheetData& data) {
  j.open('{');
  for (size_t b = 0; b < data.enemy.behaviours.size(); ++b) {
    j.item();
    j.text(behaviour_tag_name(data.tag_format, data.title, b));
    j.out += ": ";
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
  j.text(data.hash ? kAppOfHash : kAppOfArray);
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
