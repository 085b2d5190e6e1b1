// End to end through the real program: paint, save through the browser by typing a name, then
// in a fresh run open the enemy by clicking its row and OK. The screen shows the same pixels,
// and saving it again writes the same bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "menu_script.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

using DiskImage = std::map<std::string, std::string>;  // path -> bytes

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The enemy file and every file of its frame folder.
DiskImage saved_enemy() {
  DiskImage image;
  if (fs::exists("BAT.kve")) image["BAT.kve"] = bytes_of("BAT.kve");
  if (fs::is_directory("BAT"))
    for (const auto& entry : fs::directory_iterator("BAT"))
      image["BAT/" + entry.path().filename().string()] = bytes_of(entry.path());
  return image;
}

std::vector<uint8_t> canvas_on_screen(const Editor& ed) {
  std::vector<uint8_t> view;
  for (int y = 1; y <= 100; ++y)
    for (int x = 1; x <= 100; ++x) view.push_back(ed.gk.layers[kScreenLayer][y * kScreenWidth + x]);
  return view;
}

std::unique_ptr<Editor> run_program(const std::string& body) {
  auto ed = std::make_unique<Editor>();
  EXPECT_EQ(run_headless(kKeyPastTitle + body, ed.get()), 0);
  return ed;
}

TEST(BrowserRoundTrip, PaintSaveByTypingThenOpenByClickingShowsAndWritesTheSame) {
  ScratchDir dir;
  // A stroke across the canvas and a few single dabs; then the pointer leaves the view.
  std::string paint = move_to(20, 40) + "down left\n";
  for (int x = 21; x <= 80; ++x) paint += move_to(x, 40 + (x % 7));
  paint += "up left\n" + click(10, 90) + click(90, 10);
  const std::string rest = move_to(200, 150) + "wait 2\n";
  const auto painter =
      run_program(paint + choose(kFileMenuX, 4) + "text bat\nchar 13\nwait 6\n" + rest);
  EXPECT_NE(frame_pixel(*painter, 0, 19, 39), 0);  // the brush painted at the first press
  EXPECT_NE(frame_pixel(*painter, 0, 89, 9), 0);
  EXPECT_EQ(painter->document_name, "BAT");
  const DiskImage written = saved_enemy();
  ASSERT_TRUE(written.count("BAT.kve") == 1 && written.count("BAT/a0.spr") == 1);

  const std::string open_by_row =
      choose(kFileMenuX, 2) + click(60, 67) + click(185, 157) + "wait 2\n";
  const auto reader = run_program(open_by_row + rest);
  EXPECT_EQ(reader->document_name, "BAT");
  EXPECT_EQ(canvas_on_screen(*reader), canvas_on_screen(*painter));
  EXPECT_EQ(saved_enemy(), written);  // opening changed nothing on disk

  // Saved again, the opened enemy is the same file to the byte. The old times show that it
  // was really written anew.
  const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  fs::last_write_time("BAT.kve", long_ago);
  run_program(open_by_row + choose(kFileMenuX, 3) + "wait 2\n");
  EXPECT_GT(fs::last_write_time("BAT.kve"), long_ago);
  EXPECT_EQ(saved_enemy(), written);
}

}  // namespace
