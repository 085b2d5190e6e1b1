// The enemy file reader tells on which line each frame, step and follow line stands, and on
// which line a refused file goes wrong; the speed line is looked at but never refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/enemy_file_format.h"

namespace {

std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// Line numbers in the comments: frame count 1, frame lines 2-3, box lines 4-11, behaviour
// count 12, behaviour 1 on 13-18 (two texts, extra line, count, one step, follow), behaviour 2
// on 19-24 (two texts, count, two steps, follow), named values 25-34, speed 35, zeros 36.
const std::string kFrames = " 1 \r\n 0  0  5  5 \r\n 1  1  4  4 \r\n";
// Must stay 17 bytes long (five 3-byte items and CRLF), because a refusal case below cuts 51 bytes
// to get exactly three box lines.
const std::string kBoxLine = " 0  0  0  0  0 \r\n";
// The second text is not empty, so an extra line of four numbers follows it. In the second
// behaviour that text is an empty line, and the step count comes straight after it.
const std::string kBehaviour1 = "walk\r\njump\r\n 1  2  3  4 \r\n 1 \r\n 0  1  1 \r\n 2  0  0 \r\n";
const std::string kBehaviour2 = "run\r\n\r\n 2 \r\n 1  0  0 \r\n-1  0  0 \r\n 0  1  0 \r\n";
// Ten lines of 5 bytes each. Taking the first 45 bytes leaves nine good values, so that a test can
// supply its own tenth.
const std::string kNamed = " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n";

// Takes the number of frames, while the file's first line holds the last frame's index: boxes(2)
// belongs with the " 1 " in kFrames.
std::string boxes(int frames) {
  std::string out;
  for (int i = 0; i < 4 * frames; ++i) out += kBoxLine;
  return out;
}

std::string whole_file(const std::string& speed = " 7 \r\n") {
  return kFrames + boxes(2) + " 2 \r\n" + kBehaviour1 + kBehaviour2 + kNamed + speed +
         " 0  0  0  0  0 \r\n";
}

}  // namespace

TEST(FilesEnemyLines, ItemsKnowTheirLines) {
  const EnemyFileRead read = read_enemy_file(bytes_of(whole_file()));
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.lines.frames, (std::vector<int>{2, 3}));
  // Stops the test here on a wrong size, since the next two checks index into the vector. There is
  // one inner list per behaviour, with one line number per step.
  ASSERT_EQ(read.lines.steps.size(), 2u);
  EXPECT_EQ(read.lines.steps[0], (std::vector<int>{17}));
  EXPECT_EQ(read.lines.steps[1], (std::vector<int>{22, 23}));
  EXPECT_EQ(read.lines.follows, (std::vector<int>{18, 24}));
  // Lines count from 1, so 0 can stand for no faulty line.
  EXPECT_EQ(read.error_line, 0);
  EXPECT_EQ(read.speed, 7);
}

TEST(FilesEnemyLines, TheSpeedLineIsOnlyLookedAt) {
  const struct {
    const char* why;
    std::string speed;
    std::optional<int> read;
  } cases[] = {
      {"negative", "-3 \r\n", -3},
      {"the 16-bit top", " 32767 \r\n", 32767},
      {"above 16 bits", " 32768 \r\n", std::nullopt},
      {"not whole", " 2.5 \r\n", std::nullopt},
      {"text", "fast\r\n", std::nullopt},
      {"missing", "", std::nullopt},
  };
  for (const auto& c : cases) {
    // The zeros line is left out here, so in the "missing" case the file really ends after the
    // named values. With whole_file("") the zeros line would stand where the speed is expected.
    const std::string file =
        kFrames + boxes(2) + " 2 \r\n" + kBehaviour1 + kBehaviour2 + kNamed + c.speed;
    const EnemyFileRead read = read_enemy_file(bytes_of(file));
    // An unusable speed leaves the file accepted and shows only as an empty optional. The limit
    // lies between 32767, which is returned, and 32768, which is not.
    EXPECT_TRUE(read.ok) << c.why;
    EXPECT_EQ(read.speed, c.read) << c.why;
  }
}

TEST(FilesEnemyLines, ARefusalNamesTheLineOfTheFaultyItem) {
  const std::string good_boxes = boxes(2);
  const struct {
    const char* why;
    std::string file;
    int line;
    const char* error;
  } cases[] = {
      {"empty file", "", 1, "the file ends before the number of frames"},
      {"text for F", "abc\r\n", 1, "the number of frames is not a number"},
      {"second frame line out of range", " 1 \r\n 0  0  5  5 \r\n 1  1  4  100 \r\n", 3,
       "the image position of frame 1 is out of range"},
      {"ends after the frame lines", kFrames, 3, "the file ends before a box of frame 0"},
      {"ends without a last line end", " 1 \r\n 0  0  5  5", 2,
       "the file ends before the image position of frame 1"},
      {"blank lines before the faulty item", " 1 \r\n\r\n\r\n 0  0  5  500 \r\n", 4,
       "the image position of frame 0 is out of range"},
      {"lone LF and CR end lines too", " 1 \n 0  0  5  5 \r 1  1  4 x\r\n", 3,
       "the image position of frame 1 is not a number"},
      {"box on its eighth line",
       kFrames + boxes(1) + boxes(1).substr(0, 51) + " 0  0  0  0  100 \r\n", 11,
       "a box of frame 1 is out of range"},
      {"31 behaviours", kFrames + good_boxes + " 31 \r\n", 12,
       "the number of behaviours is out of range"},
      {"step frame 42", kFrames + good_boxes + " 1 \r\nA\r\n\r\n 1 \r\n 42  0  0 \r\n", 16,
       "the frame of step 1 of behaviour 1 is out of range"},
      {"ends before a second text", kFrames + good_boxes + " 1 \r\nA", 13,
       "the file ends before the second text of behaviour 1"},
      {"extra not a number", kFrames + good_boxes + " 1 \r\nA\r\nB\r\n 1  x  0  0 \r\n", 15,
       "an extra number of behaviour 1 is not a number in range"},
      {"follow out of range",
       kFrames + good_boxes + " 2 \r\n" + kBehaviour1 + "run\r\n\r\n 0 \r\n 0  0  99999 \r\n", 22,
       "a follow number of behaviour 2 is out of range"},
      {"named value 10 out of range",
       kFrames + good_boxes + " 0 \r\n" + kNamed.substr(0, 45) + " 40000 \r\n", 22,
       "named value 10 is out of range"},
  };
  for (const auto& c : cases) {
    const EnemyFileRead read = read_enemy_file(bytes_of(c.file));
    EXPECT_FALSE(read.ok) << c.why;
    // The whole message is compared, so rewording one in the reader means changing it in the table
    // too.
    EXPECT_EQ(read.error, c.error) << c.why;
    EXPECT_EQ(read.error_line, c.line) << c.why;
  }
}
