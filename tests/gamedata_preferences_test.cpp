#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "gamedata/preferences.h"
#include "support.h"

namespace {

TEST(GamedataSpeedText, FramesPerSecondFromDelay) {
  struct Case {
    int delay;
    const char* text;
  };
  // 670 \ delay tenths: 134, 167, 670, 10, 223.
  const Case cases[] = {
      {5, " 13.4 FpS"}, {4, " 16.7 FpS"}, {1, " 67 FpS"}, {67, " 1 FpS"}, {3, " 22.3 FpS"}};
  for (const Case& c : cases) EXPECT_EQ(speed_text(c.delay), c.text) << c.delay;
}

std::string file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GamedataPreferences : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();
  QueueBackend q;

  void SetUp() override {
    ed->gk.backend = &q;
    ed->name_list_file = "ENEMY.TXT";
  }
  void click(int x, int y) {
    q.mouse(x, y);
    q.left(true);
    q.left(false);
  }
  void click_up(int times = 1) {
    for (int i = 0; i < times; ++i) click(284, 54);
  }
  void click_down(int times = 1) {
    for (int i = 0; i < times; ++i) click(284, 62);
  }
  // Checks the speed text once the pass that read the last input has acted on it.
  void expect_speed_shown(const std::string& text) {
    q.wait(1);
    q.changes.push_back([this, text](FrameInput&) {
      EXPECT_TRUE(shows_text(*ed, kDialogLayer, text, 180, 60, kColourWhite)) << text;
    });
  }
  void run() {
    q.wait(2);
    preferences_dialog(*ed);
  }
};

TEST_F(GamedataPreferences, UpArrowSpeedsUpToSixtySeven) {
  ed->st.frame_delay = 5;
  const std::string before = file_bytes("dabwik.prf");
  expect_speed_shown(" 13.4 FpS");
  click_up();
  q.wait(5);  // hovering after the click does not repeat it
  expect_speed_shown(" 16.7 FpS");
  // A press on one arrow released over the other in the same pass starts neither.
  q.mouse(284, 54);
  q.left(true);
  q.changes.push_back([](FrameInput& i) {
    i.mouse_y = 62;
    i.left = false;
  });
  expect_speed_shown(" 16.7 FpS");
  click_up(5);  // 3, 2, 1, then nothing more
  expect_speed_shown(" 67 FpS");
  click(265, 180);  // Cancel
  run();
  EXPECT_EQ(ed->st.frame_delay, 5);
  EXPECT_EQ(file_bytes("dabwik.prf"), before);
}

TEST_F(GamedataPreferences, DownArrowStopsAtOneFramePerSecond) {
  ed->st.frame_delay = 1;
  click_down(67);
  expect_speed_shown(" 1 FpS");
  click(205, 180);  // OK
  run();
  EXPECT_EQ(ed->st.frame_delay, 67);
}

TEST_F(GamedataPreferences, OkRewritesTheSettingsFile) {
  ed->st.frame_delay = 5;
  click_up();
  click(205, 180);
  run();
  EXPECT_EQ(ed->st.frame_delay, 4);
  EXPECT_EQ(file_bytes("dabwik.prf"), "ENEMY.TXT\r\n 4 \r\n");

  // Without a change the file is written all the same.
  std::ofstream("dabwik.prf", std::ios::binary) << "something else";
  click(205, 180);
  run();
  EXPECT_EQ(file_bytes("dabwik.prf"), "ENEMY.TXT\r\n 4 \r\n");
}

}  // namespace
