// `dabwick check`: a table of broken enemies, each with the exact lines it reports and the exit
// status, run through the built program. The enemy is written here byte by byte, so its line
// numbers can be read off the text below.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "batch_support.h"
#include "image_support.h"
#include "support.h"

namespace {

// Three frames of 2 x 2 pixels and two behaviours. Line numbers:
//   1 F; 2-4 the frame lines; 5-16 the box lines; 17 B;
//   behaviour 1: 18 text, 19 empty second text, 20 step count, 21-22 steps, 23 follow;
//   behaviour 2: 24 text, 25 second text, 26 extra line, 27 step count, 28 step, 29 follow;
//   30-39 named values; 40 speed; 41 zeros.
std::vector<std::string> enemy_lines() {
  std::vector<std::string> lines = {" 2 ", " 0  0  2  2 ", " 5  5  2  2 ", " 98  98  2  2 "};
  for (int i = 0; i < 12; ++i) lines.push_back(" 0  0  0  0  0 ");
  lines.insert(lines.end(),
               {" 2 ", "walk", "", " 2 ", " 0  0  0 ", " 1  0  0 ", " 2  0  0 ", "hit", "x",
                " 1             2             3             4 ", " 1 ", " 2  1 -1 ", " 0  0  1 "});
  for (int i = 0; i < 10; ++i) lines.push_back(" 0 ");
  lines.insert(lines.end(), {" 5 ", " 0  0  0  0  0 "});
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// A frame image of w x h pixels of one colour: FD, two zero words, L = w h + 4, w * 8, h, pixels.
std::vector<uint8_t> image(int w, int h, uint8_t colour) {
  const int length = w * h + 4;
  std::vector<uint8_t> bytes = {
      0xFD,           0, 0,          0, 0, uint8_t(length & 0xFF), uint8_t(length >> 8),
      uint8_t(w * 8), 0, uint8_t(h), 0};
  bytes.insert(bytes.end(), size_t(w) * h, colour);
  return bytes;
}

void write_enemy(const std::string& base, const std::vector<std::string>& lines) {
  put_file(base + ".kve", joined(lines));
  std::filesystem::create_directory(base);
  for (int f = 0; f < 3; ++f)
    put_file(base + "/a" + std::to_string(f) + ".spr", image(2, 2, 10 + f));
}

struct Case {
  const char* why;
  std::function<void(std::vector<std::string>& lines)> edit_lines;
  std::function<void()> edit_files;
  std::string args;
  std::string out;
  int status;
};

}  // namespace

TEST(BatchCheck, ReportsEveryProblemOnItsLine) {
  const auto nothing = [](std::vector<std::string>&) {};
  const auto no_files = [] {};
  const Case cases[] = {
      {"a clean enemy", nothing, no_files, "bat.kve", "", 0},
      {"named without its extension", nothing, no_files, "bat", "", 0},
      {"no such enemy", nothing, no_files, "nope.kve", "nope.kve: not there\n", 1},
      {"a frame line the loader refuses", [](auto& l) { l[2] = " 5  5  200  2 "; }, no_files,
       "bat.kve", "bat.kve:3: the image position of frame 1 is out of range\n", 1},
      {"a file that ends early", [](auto& l) { l.resize(20); }, no_files, "bat.kve",
       "bat.kve:20: the file ends before the frame of step 1 of behaviour 1\n", 1},
      {"text where the step count belongs", [](auto& l) { l[26] = "one"; }, no_files, "bat.kve",
       "bat.kve:27: the step count of behaviour 2 is not a number\n", 1},
      {"a missing image", nothing, [] { std::filesystem::remove("bat/a1.spr"); }, "bat.kve",
       "bat.kve: a1.spr: missing\n", 1},
      {"a damaged image", nothing,
       [] {
         std::vector<uint8_t> cut = image(2, 2, 12);
         cut.pop_back();
         put_file("bat/a2.spr", cut);
       },
       "bat.kve", "bat.kve: a2.spr: shorter than its length field\n", 1},
      {"an image wider than its frame line", nothing,
       [] { put_file("bat/a0.spr", image(3, 2, 10)); }, "bat.kve",
       "bat.kve: a0.spr: 3 x 2 pixels, but line 2 says 2 x 2\n", 1},
      {"an image one row taller than its frame line", nothing,
       [] { put_file("bat/a1.spr", image(2, 3, 11)); }, "bat.kve",
       "bat.kve: a1.spr: 2 x 3 pixels, but line 3 says 2 x 2\n", 1},
      {"stale images after the last frame", nothing,
       [] {
         put_file("bat/a3.spr", image(1, 1, 1));
         put_file("bat/a41.spr", image(1, 1, 1));
         put_file("bat/a42.spr", image(1, 1, 1));  // never a frame's: not the enemy's business
       },
       "bat.kve",
       "bat.kve: a3.spr: after the last frame: the last frame is 2\n"
       "bat.kve: a41.spr: after the last frame: the last frame is 2\n",
       1},
      {"a step beyond the last frame", [](auto& l) { l[21] = " 3  0  0 "; }, no_files, "bat.kve",
       "bat.kve:22: step 2 of behaviour 1 shows frame 3, but the last frame is 2\n", 1},
      {"the last frame and an unset step are fine",
       [](auto& l) {
         l[20] = " 2  0  0 ";
         l[21] = "-1  0  0 ";
       },
       no_files, "bat.kve", "", 0},
      {"follow numbers naming no behaviour", [](auto& l) { l[28] = " 2  3 -1 "; }, no_files,
       "bat.kve",
       "bat.kve:29: follow number 2 of behaviour 2 names behaviour 3, but the enemy has 2\n"
       "bat.kve:29: follow number 3 of behaviour 2 names behaviour -1, but the enemy has 2\n",
       1},
      {"problems in line order, then the images",
       [](auto& l) {
         l[22] = " 0  0  9 ";
         l[27] = " 7  0  0 ";
       },
       [] { std::filesystem::remove("bat/a0.spr"); }, "bat.kve",
       "bat.kve:23: follow number 3 of behaviour 1 names behaviour 9, but the enemy has 2\n"
       "bat.kve:28: step 1 of behaviour 2 shows frame 7, but the last frame is 2\n"
       "bat.kve: a0.spr: missing\n",
       1},
      {"each enemy in turn", [](auto& l) { l[21] = " 3  0  0 "; }, no_files, "good.kve bat.kve",
       "bat.kve:22: step 2 of behaviour 1 shows frame 3, but the last frame is 2\n", 1},
  };
  for (const Case& c : cases) {
    ScratchDir dir(false);
    write_enemy("good", enemy_lines());
    std::vector<std::string> lines = enemy_lines();
    c.edit_lines(lines);
    write_enemy("bat", lines);
    c.edit_files();
    const CommandRun run = run_dabwick("check " + c.args);
    EXPECT_EQ(run.out, c.out) << c.why;
    EXPECT_EQ(run.err, "") << c.why;
    EXPECT_EQ(run.status, c.status) << c.why;
  }
}

// Enemies are checked several at once; the report keeps the order of the command line.
TEST(BatchCheck, ManyEnemiesAreReportedInTheOrderNamed) {
  ScratchDir dir(false);
  std::string args, expected;
  for (int i = 0; i < 24; ++i) {
    const std::string name = "e" + std::to_string(i);
    std::vector<std::string> lines = enemy_lines();
    if (i % 3 == 1) lines[21] = " 3  0  0 ";
    if (i % 3 != 2) write_enemy(name, lines);  // every third one is not there at all
    args += " " + name + ".kve";
    if (i % 3 == 1)
      expected += name + ".kve:22: step 2 of behaviour 1 shows frame 3, but the last frame is 2\n";
    if (i % 3 == 2) expected += name + ".kve: not there\n";
  }
  const CommandRun run = run_dabwick("check" + args);
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.status, 1);
}

// The report is the product: one the standard output cannot take is a failure, said so.
TEST(BatchCheck, AReportThatCannotBeWrittenIsAFailure) {
  ScratchDir dir(false);
  write_enemy("good", enemy_lines());
  const CommandRun broken = run_dabwick("check good.kve nope.kve", "", "/dev/full");
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.err, "dabwick: the results could not be written to the standard output\n");
  const CommandRun clean = run_dabwick("check good.kve", "", "/dev/full");  // nothing to write
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.err, "");
}

TEST(BatchCheck, AnEnemyWithoutFramesHasNoFrameToShow) {
  ScratchDir dir(false);
  // F = -1: no frame lines and no box lines; one behaviour whose one step shows frame 0.
  put_file("none.kve",
           joined({"-1 ", " 1 ", "a", "", " 1 ", " 0  0  0 ", " 0  0  0 ", " 0 ", " 0 ", " 0 ",
                   " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 5 ", " 0  0  0  0  0 "}));
  const CommandRun run = run_dabwick("check none.kve");
  EXPECT_EQ(run.out,
            "none.kve:6: step 1 of behaviour 1 shows frame 0, but the enemy has no frames\n");
  EXPECT_EQ(run.status, 1);
}

TEST(BatchCheck, ABadCommandLineIsAUsageError) {
  ScratchDir dir(false);
  const struct {
    const char* args;
    const char* err;
  } cases[] = {
      {"check", "dabwick: check needs the enemy files to check (try 'dabwick --help')\n"},
      {"check --deep bat.kve", "dabwick: unknown option '--deep' (try 'dabwick --help')\n"},
  };
  for (const auto& c : cases) {
    const CommandRun run = run_dabwick(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
}

TEST(BatchHelp, TheUsageDescribesEveryCommandAndOption) {
  ScratchDir dir(false);
  for (const char* args : {"--help", "check --help", "export -h", "import --help"}) {
    const CommandRun run = run_dabwick(args);
    EXPECT_EQ(run.status, 0) << args;
    EXPECT_EQ(run.err, "") << args;
    for (const char* word :
         {"dabwick check", "dabwick export", "dabwick import", "--sheet", "--frames", "--gif",
          "--data", "--columns", "--behaviour", "--scale", "--palette", "--to", "--force"})
      EXPECT_NE(run.out.find(word), std::string::npos) << args << ": " << word;
  }
  EXPECT_EQ(run_dabwick("--help").out.rfind("Usage: dabwick", 0), 0u);
}
