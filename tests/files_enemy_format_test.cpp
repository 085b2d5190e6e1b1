// The enemy file's bytes, written and read without the disk.
#include <gtest/gtest.h>

#include "files/enemy_file_format.h"
#include "files_memory_disk.h"

namespace {

std::string text_of(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Named values, speed and the zeros line of a document whose named values are all 0.
const std::string kTailAllZero =
    " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"
    " 5 \r\n"
    " 0  0  0  0  0 \r\n";

EnemyFileData no_frames_one_behaviour(BehaviourRecord b) {
  EnemyFileData data;
  data.behaviours.push_back(std::move(b));
  data.frame_delay = 5;
  return data;
}

// A number item: the sign byte (a blank or "-"), the digits, one blank.
std::string item(int v) { return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " "; }

// A whole enemy file, line by line as the format lays it out: F, then F + 1 frame lines and
// 4 (F + 1) box lines, B behaviours (a text, an empty second text, S steps, the follow line),
// ten named values, the speed and the zeros line. Every other value is well inside its range,
// so the file can be refused only for one of the three counts.
std::string whole_file(int last_frame, int behaviours, int steps) {
  std::string file = item(last_frame) + "\r\n";
  for (int f = 0; f <= last_frame; ++f) file += item(0) + item(0) + item(100) + item(100) + "\r\n";
  for (int f = 0; f <= last_frame; ++f)
    for (int line = 0; line < 4; ++line) file += " 1  2  3  4  5 \r\n";
  file += item(behaviours) + "\r\n";
  for (int b = 0; b < behaviours; ++b) {
    file += "Walk\r\n\r\n" + item(steps) + "\r\n";
    for (int k = 0; k < steps; ++k) file += item(k) + item(-k) + item(k) + "\r\n";
    file += " 0  0  0 \r\n";
  }
  for (int i = 0; i < 10; ++i) file += " 0 \r\n";
  return file + " 5 \r\n 0  0  0  0  0 \r\n";
}

}  // namespace

TEST(FilesEnemyFormat, NoFramesGivesMinusOneAndNoFrameLines) {
  EnemyFileData data;
  data.frame_delay = 5;
  EXPECT_EQ(text_of(enemy_file_bytes(data)), "-1 \r\n 0 \r\n" + kTailAllZero);
}

TEST(FilesEnemyFormat, ExtraLineOnlyAfterASecondText) {
  BehaviourRecord with_text;
  with_text.text_a = "Fly";
  with_text.text_b = "B";
  with_text.extra = {1, -2, 30, 0.5f};
  with_text.follow = {4, 0, 12};
  // Items start at columns 0, 14, 28 and 42; each pad is 14 minus (length mod 14).
  const std::string zoned = " 1 " + std::string(11, ' ') + "-2 " + std::string(11, ' ') + " 30 " +
                            std::string(10, ' ') + " 0.5 \r\n";
  EXPECT_EQ(text_of(enemy_file_bytes(no_frames_one_behaviour(with_text))),
            "-1 \r\n 1 \r\nFly\r\nB\r\n" + zoned + " 0 \r\n 4  0  12 \r\n" + kTailAllZero);

  BehaviourRecord without_text = with_text;
  without_text.text_b.clear();
  EXPECT_EQ(text_of(enemy_file_bytes(no_frames_one_behaviour(without_text))),
            "-1 \r\n 1 \r\nFly\r\n\r\n 0 \r\n 4  0  12 \r\n" + kTailAllZero);
}

TEST(FilesEnemyFormat, ZonedPadIsFourteenWhenAnItemFillsTheZone) {
  BehaviourRecord b;
  b.text_b = "x";
  b.extra = {1.234567e-5f, 0, 0, 0};  // " 1.234567e-05 " is exactly 14 bytes
  const std::string file = text_of(enemy_file_bytes(no_frames_one_behaviour(b)));
  const std::string line = " 1.234567e-05 " + std::string(14, ' ') + " 0 " + std::string(11, ' ') +
                           " 0 " + std::string(11, ' ') + " 0 \r\n";
  EXPECT_NE(file.find("\r\nx\r\n" + line), std::string::npos) << file;
}

TEST(FilesEnemyFormat, StepCountZeroIsTwoTextsZeroAndFollow) {
  BehaviourRecord b;
  b.text_a = "Idle";
  EXPECT_EQ(text_of(enemy_file_bytes(no_frames_one_behaviour(b))),
            "-1 \r\n 1 \r\nIdle\r\n\r\n 0 \r\n 0  0  0 \r\n" + kTailAllZero);
}

TEST(FilesEnemyFormat, ReadsBackWhatItWrites) {
  EnemyFileData data;
  for (int f = 0; f < 3; ++f) {
    SavedFrame frame;
    frame.rect = {f, 2 * f, 100 - f, 50};
    for (int kind = 0; kind < 4; ++kind)
      frame.boxes[kind] = {kind, f, 99 - kind, 98 - f, 10 * kind + f};
    data.frames.push_back(frame);
  }
  for (int b = 0; b < kMaxBehaviours; ++b) {
    BehaviourRecord r;
    r.text_a = "Row " + std::to_string(b);
    if (b % 2) r.text_b = "has extra";
    r.extra = {float(b), -0.5f, 1e-3f, 123.25f};
    for (int k = 0; k < b % 5; ++k) r.steps.push_back({k, -k, 9 - k});
    r.follow = {b, 0, 19};
    data.behaviours.push_back(r);
  }
  for (int i = 0; i < kNamedValueCount; ++i) data.named_values[i] = i * 2 - 3;
  // Texts that the plain form would not give back are written so that they survive.
  data.behaviours[3].text_a = "with, comma";
  data.behaviours[4].text_b = "  leading";

  const EnemyFileRead read = read_enemy_file(enemy_file_bytes(data));
  ASSERT_TRUE(read.ok) << read.error;
  data.frame_delay = 0;  // not read back
  EXPECT_EQ(enemy_file_bytes(read.data), enemy_file_bytes(data));
  EXPECT_EQ(read.data.behaviours[3].text_a, "with, comma");
  EXPECT_EQ(read.data.behaviours[4].text_b, "  leading");
  EXPECT_EQ(read.data.behaviours[1].extra[2], 1e-3f);
}

TEST(FilesEnemyFormat, MalformedFilesAreRefused) {
  // One frame line, four box lines, one behaviour with one step, ten named values.
  const std::string frame = " 0 \r\n 1  2  3  4 \r\n";
  const std::string boxes =
      " 1  2  3  4  5 \r\n 1  2  3  4  5 \r\n 1  2  3  4  5 \r\n 1  2  3  4  5 \r\n";
  const std::string behaviour = " 1 \r\nA\r\n\r\n 1 \r\n 0  1  1 \r\n 0  0  0 \r\n";
  const std::string named =
      " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n";
  ASSERT_TRUE(read_enemy_file(bytes_of(frame + boxes + behaviour + named)).ok);
  // Without the speed and zeros lines the file still reads: they are not read.
  struct Case {
    const char* why;
    std::string file;
  };
  const Case cases[] = {
      {"empty", ""},
      {"text for F", "abc\r\n"},
      {"F above 41", " 42 \r\n"},
      {"F below -1", "-2 \r\n"},
      {"F not whole", " 0.5 \r\n"},
      {"F huge", " 1e30 \r\n"},
      {"ends in frame lines", " 1 \r\n 1  2  3  4 \r\n"},
      {"left outside the cell", " 0 \r\n 100  0  1  1 \r\n" + boxes + behaviour + named},
      {"width wider than the cell", " 0 \r\n 50  0  51  1 \r\n" + boxes + behaviour + named},
      {"negative top", " 0 \r\n 0 -1  1  1 \r\n" + boxes + behaviour + named},
      {"box corner 100", frame + " 100  2  3  4  5 \r\n" + boxes.substr(17) + behaviour + named},
      {"box value negative", frame + " 1  2  3  4 -5 \r\n" + boxes.substr(17) + behaviour + named},
      {"text in a box line", frame + " 1  2  x  4  5 \r\n" + boxes.substr(17) + behaviour + named},
      {"ends in box lines", frame + boxes.substr(0, 40)},
      {"21 behaviours", frame + boxes + " 21 \r\n"},
      {"negative behaviours", frame + boxes + "-1 \r\n"},
      {"31 steps", frame + boxes + " 1 \r\nA\r\n\r\n 31 \r\n"},
      {"negative steps", frame + boxes + " 1 \r\nA\r\n\r\n-1 \r\n 0  0  0 \r\n" + named},
      {"step frame 42",
       frame + boxes + " 1 \r\nA\r\n\r\n 1 \r\n 42  1  1 \r\n 0  0  0 \r\n" + named},
      {"step frame -2",
       frame + boxes + " 1 \r\nA\r\n\r\n 1 \r\n-2  1  1 \r\n 0  0  0 \r\n" + named},
      {"extra not a number",
       frame + boxes + " 1 \r\nA\r\nB\r\n x  0  0  0 \r\n 0 \r\n 0  0  0 \r\n" + named},
      {"extra too large",
       frame + boxes + " 1 \r\nA\r\nB\r\n 1e39  0  0  0 \r\n 0 \r\n 0  0  0 \r\n" + named},
      {"ends before the texts", frame + boxes + " 1 \r\n"},
      {"ends in named values", frame + boxes + behaviour + " 0 \r\n 0 \r\n"},
      {"named value out of range", frame + boxes + behaviour + " 40000 \r\n" + named},
  };
  for (const Case& c : cases) {
    const EnemyFileRead read = read_enemy_file(bytes_of(c.file));
    EXPECT_FALSE(read.ok) << c.why;
    EXPECT_FALSE(read.error.empty()) << c.why;
    EXPECT_TRUE(read.data.frames.empty() && read.data.behaviours.empty()) << c.why;
  }
}

// Each count at both ends of its range, in a file that is complete and right in everything else:
// F -1..41, B 0..20, S 0..30. One past an end is refused, for that count.
TEST(FilesEnemyFormat, CountsAreBoundedInWholeFiles) {
  const struct {
    int last_frame, behaviours, steps;
    const char* refused_for;  // the count the reason names; null when the file loads
  } cases[] = {
      {41, 1, 1, nullptr}, {42, 1, 1, "the number of frames"},
      {-1, 1, 1, nullptr}, {-2, 1, 1, "the number of frames"},
      {0, 20, 1, nullptr}, {0, 21, 1, "the number of behaviours"},
      {0, 0, 1, nullptr},  {0, -1, 1, "the number of behaviours"},
      {0, 1, 30, nullptr}, {0, 1, 31, "the step count of behaviour 1"},
      {0, 1, 0, nullptr},  {0, 1, -1, "the step count of behaviour 1"},
  };
  for (const auto& c : cases) {
    const std::string what = "F " + std::to_string(c.last_frame) + ", B " +
                             std::to_string(c.behaviours) + ", S " + std::to_string(c.steps);
    const EnemyFileRead read =
        read_enemy_file(bytes_of(whole_file(c.last_frame, c.behaviours, c.steps)));
    if (c.refused_for != nullptr) {
      EXPECT_FALSE(read.ok) << what;
      EXPECT_EQ(read.error.rfind(c.refused_for, 0), 0u) << what << ": " << read.error;
      EXPECT_TRUE(read.data.frames.empty() && read.data.behaviours.empty()) << what;
      continue;
    }
    ASSERT_TRUE(read.ok) << what << ": " << read.error;
    EXPECT_EQ(read.data.frames.size(), static_cast<size_t>(c.last_frame + 1)) << what;
    ASSERT_EQ(read.data.behaviours.size(), static_cast<size_t>(c.behaviours)) << what;
    for (const BehaviourRecord& b : read.data.behaviours) {
      ASSERT_EQ(b.steps.size(), static_cast<size_t>(c.steps)) << what;
      if (c.steps > 0) {
        EXPECT_EQ(b.steps.back().frame, c.steps - 1) << what;  // the last step line was read
      }
    }
  }
}
