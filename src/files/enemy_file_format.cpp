// Writing and reading the enemy file. The game reads these files, so the line order, the item
// form and the padding are kept byte for byte.
#include "files/enemy_file_format.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "files/items.h"

namespace {

constexpr int kZoneWidth = 14;

void put_number(std::vector<uint8_t>& out, double value) { append_text(out, number_item(value)); }

void put_number_line(std::vector<uint8_t>& out, std::initializer_list<double> values) {
  for (double v : values) put_number(out, v);
  append_line_end(out);
}

// The extra line of a behaviour: its first three items are each padded with blanks to the next
// multiple of 14 bytes (always at least one blank), so the four numbers stand in columns.
void put_zoned_line(std::vector<uint8_t>& out, const std::array<float, 4>& values) {
  const size_t line_start = out.size();
  for (size_t i = 0; i < values.size(); ++i) {
    put_number(out, values[i]);
    if (i + 1 == values.size()) break;
    const size_t length = out.size() - line_start;
    out.insert(out.end(), kZoneWidth - length % kZoneWidth, ' ');
  }
  append_line_end(out);
}

// A text reads back unchanged when written as it is unless it starts with a blank or a quote or
// holds a comma; such a text (only a quoted text of a loaded file can be one) is written in
// quotes so that saving it again keeps it.
void put_text_line(std::vector<uint8_t>& out, const std::string& text) {
  const bool plain =
      text.empty() || (text[0] != ' ' && text[0] != '"' && text.find(',') == std::string::npos);
  const bool quotable = text.find_first_of("\"\r\n") == std::string::npos;
  if (!plain && quotable) {
    append_text(out, "\"" + text + "\"");
  } else {
    append_text(out, text);
  }
  append_line_end(out);
}

void put_boxes(std::vector<uint8_t>& out, const BoxRecord& box1, const BoxRecord& box2) {
  put_number_line(out, {double(box1.x0), double(box1.y0), double(box2.x0), double(box2.y0),
                        double(box1.value)});
  put_number_line(out, {double(box1.x1), double(box1.y1), double(box2.x1), double(box2.y1),
                        double(box2.value)});
}

// The line a position of the file lies on, for positions that only move forward: CR LF ends a
// line, and so does a CR or an LF alone, as the item reader takes them.
class LineCounter {
 public:
  explicit LineCounter(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  int line_at(size_t pos) {
    for (; counted_ < pos && counted_ < bytes_.size(); ++counted_)
      if (ends_line(counted_)) ++line_;
    return line_;
  }

  // The file's last line: where a file that ends early ends. An empty file has line 1.
  int last_line() const {
    int ends = 0;
    for (size_t p = 0; p < bytes_.size(); ++p) ends += ends_line(p) ? 1 : 0;
    const bool open_last = !bytes_.empty() && bytes_.back() != '\r' && bytes_.back() != '\n';
    return std::max(1, ends + (open_last ? 1 : 0));
  }

 private:
  bool ends_line(size_t p) const {
    if (bytes_[p] == '\n') return true;
    return bytes_[p] == '\r' && !(p + 1 < bytes_.size() && bytes_[p + 1] == '\n');
  }

  const std::vector<uint8_t>& bytes_;
  size_t counted_ = 0;
  int line_ = 1;
};

// Reads the enemy file item by item; the first fault is kept and every later read gives 0.
struct FieldReader {
  ItemReader items;
  LineCounter lines;
  std::string error;
  int error_line = 0;
  int item_line = 0;  // the line of the item read last

  explicit FieldReader(const std::vector<uint8_t>& bytes) : items(bytes), lines(bytes) {}

  bool failed() const { return !error.empty(); }

  void fail(const std::string& why) {
    error = why;
    error_line = item_line;
  }
  void fail_at_end(const std::string& what) {
    error = "the file ends before " + what;
    error_line = lines.last_line();
  }

  // A number item starts after the blanks and line ends before it.
  void find_number_line() {
    size_t p = items.pos;
    while (p < items.bytes.size() &&
           (items.bytes[p] == ' ' || items.bytes[p] == '\r' || items.bytes[p] == '\n'))
      ++p;
    item_line = lines.line_at(p);
  }

  std::optional<double> raw(const std::string& what) {
    if (failed()) return std::nullopt;
    if (items.at_end()) {
      fail_at_end(what);
      return std::nullopt;
    }
    find_number_line();
    const auto value = items.number();
    if (!value) fail(what + " is not a number");
    return value;
  }

  // A whole number in lo..hi; values between whole numbers round half to even, as everywhere
  // a value of the editor becomes a coordinate or a count.
  int integer(const std::string& what, int lo, int hi) {
    const auto value = raw(what);
    if (!value) return 0;
    if (!(*value >= lo - 0.5 && *value <= hi + 0.5) || round_even(*value) < lo ||
        round_even(*value) > hi) {
      fail(what + " is out of range");
      return 0;
    }
    return round_even(*value);
  }

  // A count decides how many items follow, so it must be whole as well as in range.
  int count(const std::string& what, int lo, int hi) {
    const auto value = raw(what);
    if (!value) return 0;
    if (*value != std::floor(*value)) {
      fail(what + " is not a whole number");
      return 0;
    }
    if (*value < lo || *value > hi) {
      fail(what + " is out of range");
      return 0;
    }
    return static_cast<int>(*value);
  }

  float single(const std::string& what) {
    if (failed()) return 0;
    if (items.at_end()) {
      fail_at_end(what);
      return 0;
    }
    find_number_line();
    const auto value = items.single_number();
    if (!value) fail(what + " is not a number in range");
    return value.value_or(0);
  }

  std::string text(const std::string& what) {
    if (failed()) return {};
    item_line = lines.line_at(items.pos);  // a text item starts where the reading stands
    const auto value = items.text();
    if (!value) fail_at_end(what);
    return value.value_or("");
  }
};

void read_box_pair(FieldReader& r, const std::string& what, BoxRecord& box1, BoxRecord& box2) {
  box1.x0 = r.integer(what, 0, 99);
  box1.y0 = r.integer(what, 0, 99);
  box2.x0 = r.integer(what, 0, 99);
  box2.y0 = r.integer(what, 0, 99);
  box1.value = r.integer(what, 0, 99);
  box1.x1 = r.integer(what, 0, 99);
  box1.y1 = r.integer(what, 0, 99);
  box2.x1 = r.integer(what, 0, 99);
  box2.y1 = r.integer(what, 0, 99);
  box2.value = r.integer(what, 0, 99);
}

void read_frame_rect(FieldReader& r, int f, FrameRect& rect, EnemyFileLines& lines) {
  const std::string what = "the image position of frame " + std::to_string(f);
  rect.left = r.integer(what, 0, 99);
  lines.frames.push_back(r.item_line);
  rect.top = r.integer(what, 0, 99);
  rect.width = r.integer(what, 0, 100 - rect.left);
  rect.height = r.integer(what, 0, 100 - rect.top);
}

BehaviourRecord read_behaviour(FieldReader& r, int b, EnemyFileLines& lines) {
  const std::string what = "behaviour " + std::to_string(b);
  BehaviourRecord behaviour;
  behaviour.text_a = r.text("the first text of " + what);
  behaviour.text_b = r.text("the second text of " + what);
  if (!behaviour.text_b.empty())
    for (float& extra : behaviour.extra) extra = r.single("an extra number of " + what);
  const int steps = r.count("the step count of " + what, 0, kMaxSteps);
  std::vector<int>& step_lines = lines.steps.emplace_back();
  for (int k = 1; k <= steps && !r.failed(); ++k) {
    const std::string step = "step " + std::to_string(k) + " of " + what;
    StepRecord s;
    s.frame = r.integer("the frame of " + step, -1, kLastFrameIndex);
    step_lines.push_back(r.item_line);
    s.move_a = r.integer("a move of " + step, kWordMin, kWordMax);
    s.move_b = r.integer("a move of " + step, kWordMin, kWordMax);
    behaviour.steps.push_back(s);
  }
  for (size_t n = 0; n < behaviour.follow.size(); ++n) {
    behaviour.follow[n] = r.integer("a follow number of " + what, kWordMin, kWordMax);
    if (n == 0) lines.follows.push_back(r.item_line);
  }
  return behaviour;
}

}  // namespace

std::vector<uint8_t> enemy_file_bytes(const EnemyFileData& data) {
  std::vector<uint8_t> out;
  put_number_line(out, {double(data.frames.size()) - 1});
  for (const SavedFrame& frame : data.frames) {
    const FrameRect& r = frame.rect;
    put_number_line(out, {double(r.left), double(r.top), double(r.width), double(r.height)});
  }
  for (const SavedFrame& frame : data.frames) {
    put_boxes(out, frame.boxes[kHitBox1], frame.boxes[kHitBox2]);
    put_boxes(out, frame.boxes[kAttackBox1], frame.boxes[kAttackBox2]);
  }
  put_number_line(out, {double(data.behaviours.size())});
  for (const BehaviourRecord& b : data.behaviours) {
    put_text_line(out, b.text_a);
    put_text_line(out, b.text_b);
    if (!b.text_b.empty()) put_zoned_line(out, b.extra);
    put_number_line(out, {double(b.steps.size())});
    for (const StepRecord& s : b.steps)
      put_number_line(out, {double(s.frame), double(s.move_a), double(s.move_b)});
    put_number_line(out, {double(b.follow[0]), double(b.follow[1]), double(b.follow[2])});
  }
  for (int value : data.named_values) put_number_line(out, {double(value)});
  put_number_line(out, {double(data.frame_delay)});
  put_number_line(out, {0, 0, 0, 0, 0});
  return out;
}

EnemyFileRead read_enemy_file(const std::vector<uint8_t>& bytes) {
  FieldReader r(bytes);
  EnemyFileRead read;
  EnemyFileData& data = read.data;
  const int last_frame = r.count("the number of frames", -1, kLastFrameIndex);
  data.frames.resize(r.failed() ? 0 : last_frame + 1);
  for (size_t f = 0; f < data.frames.size() && !r.failed(); ++f)
    read_frame_rect(r, static_cast<int>(f), data.frames[f].rect, read.lines);
  for (size_t f = 0; f < data.frames.size() && !r.failed(); ++f) {
    std::array<BoxRecord, 4>& boxes = data.frames[f].boxes;
    const std::string what = "a box of frame " + std::to_string(f);
    read_box_pair(r, what, boxes[kHitBox1], boxes[kHitBox2]);
    read_box_pair(r, what, boxes[kAttackBox1], boxes[kAttackBox2]);
  }
  const int behaviours = r.count("the number of behaviours", 0, kMaxBehaviours);
  for (int b = 1; b <= behaviours && !r.failed(); ++b)
    data.behaviours.push_back(read_behaviour(r, b, read.lines));
  for (int i = 0; i < kNamedValueCount; ++i)
    data.named_values[i] = r.integer("named value " + std::to_string(i + 1), kWordMin, kWordMax);
  read.ok = !r.failed();
  read.error = r.error;
  read.error_line = r.error_line;
  if (!read.ok) {
    read.data = EnemyFileData{};
    read.lines = EnemyFileLines{};
    return read;
  }
  // The speed line is only looked at: whatever it holds, the file reads as before.
  if (!r.items.at_end())
    if (const auto speed = r.items.number();
        speed && *speed == std::floor(*speed) && *speed >= kWordMin && *speed <= kWordMax)
      read.speed = static_cast<int>(*speed);
  return read;
}
