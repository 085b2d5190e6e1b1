// The kit's tests' common ground: script pieces for keys, clicks, tools and palette cells; the
// shipped palette and the half-bright rule; the view's stretching rule; saved files as bytes;
// and the fixture that paints and saves an enemy, then runs the whole program headless on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/cells.h"
#include "files/document_commands.h"
#include "menu_script.h"
#include "shell/program.h"
#include "support.h"

namespace kit_support {

namespace fs = std::filesystem;

constexpr int kEsc = 1, kCtrl = 29, kShift = 42, kAlt = 56, kKeyS = 31, kKeyZ = 44;
constexpr int kPageDown = 81, kEquals = 13;
constexpr int kKeyO = 24, kKeyE = 18, kKeyG = 34, kKeyH = 35, kKeyV = 47, kF1 = 59;
constexpr int kCheckLight = 26, kCheckDark = 24;  // (36, 36, 36) and (28, 28, 28) in default.pal

inline std::string key(int code) {
  return "keydown " + std::to_string(code) + "\nkeyup " + std::to_string(code) + "\n";
}
inline std::string ctrl(int code) { return "keydown 29\n" + key(code) + "keyup 29\n"; }
// The palette cell of colour c, clicked.
inline std::string pick(int c) { return click(22 + 4 * (c % 16) + 1, 135 + 4 * (c / 16) + 1); }
// Frame pixel (x, y) at zoom 1, unscrolled, clicked.
inline std::string at_pixel(int x, int y) { return click(x + 1, y + 1); }
// Tool t of the tool strip; sub-tool s of the grid's first column.
inline std::string tool(int t) { return click(116, 17 + 10 * t); }
inline std::string sub_tool(int s) { return click(5, 140 + 10 * s); }
inline const std::string kModeButton = click(5, 190);

inline std::string text_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The palette entries of the shipped file: a 7-byte header, then 256 x (r, g, b) as 16-bit
// little-endian numbers.
inline std::vector<Rgb6> shipped_palette() {
  const std::string bytes = text_of(fs::path(DABWICK_DATA_DIR) / "default.pal");
  std::vector<Rgb6> p(256);
  auto at = [&](size_t i) {
    const size_t o = 7 + 2 * i;
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[o]) |
                                (static_cast<uint8_t>(bytes[o + 1]) << 8));
  };
  for (size_t c = 0; c < 256; ++c) p[c] = {at(3 * c), at(3 * c + 1), at(3 * c + 2)};
  p[kColourDialog] = {0, 0,
                      1};  // the editor keeps the dialog colour nearly black, whatever the file
  return p;
}

// Colour c at half its brightness: the drawing colour 1..255 nearest to (r / 2, g / 2, b / 2)
// by the sum of the differences, the lowest index on ties.
inline int half_bright(int c) {
  static const std::vector<Rgb6> p = shipped_palette();
  const Rgb6 e = p[static_cast<size_t>(c)];
  const int r = e.r / 2, g = e.g / 2, b = e.b / 2;
  int best = 1, distance = 1 << 30;
  for (int i = 1; i < 256; ++i) {
    const Rgb6 q = p[static_cast<size_t>(i)];
    const int d = std::abs(q.r - r) + std::abs(q.g - g) + std::abs(q.b - b);
    if (d < distance) {
      best = i;
      distance = d;
    }
  }
  return best;
}

// The column (or row) of a view rectangle of `source` pixels that screen position i (0..99) of
// the view shows: steps of source x 128 / 100 in 1/128 of a pixel, truncated, summed in 16 bits.
inline int stretched(int i, int source) {
  const int step = (source * 128) / 100;
  return (static_cast<uint16_t>(i * step)) >> 7;
}

// An enemy's files as bytes, by name.
inline std::map<std::string, std::string> saved_files(const std::string& base) {
  std::map<std::string, std::string> files;
  files[".kve"] = text_of(base + ".kve");
  if (fs::is_directory(base))
    for (const auto& entry : fs::directory_iterator(base))
      files[entry.path().filename().string()] = text_of(entry.path());
  return files;
}

// A line of numbers as the enemy file writes them: a sign byte, the digits, a blank each.
inline std::string number_line(const std::vector<int>& numbers) {
  std::string line;
  for (int n : numbers) line += (n < 0 ? "-" : " ") + std::to_string(std::abs(n)) + " ";
  return line + "\r\n";
}

inline std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start + 2));
  return lines;
}

using Picture = std::function<int(int, int)>;
// Empty when the cell is the picture, else the first pixel that differs.
inline std::string cell_differs(const Editor& ed, int cell, const Picture& want) {
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (cell_pixel(ed, cell, x, y) != want(x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") of cell " +
               std::to_string(cell) + " is " + std::to_string(cell_pixel(ed, cell, x, y)) +
               ", not " + std::to_string(want(x, y));
  return "";
}

inline int ui(const Editor& ed, int x, int y) { return get_pixel(ed.gk, kUiLayer, x, y); }

class Kit : public ::testing::Test {
 protected:
  ScratchDir dir;

  // An editor started on the scratch folder, to paint and save the enemy the runs open.
  std::unique_ptr<Editor> maker = started_editor();
  void paint(int frame, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) set_frame_px(*maker, frame, x, y, colour);
  }
  // Saved, and let go of: an enemy another editor holds open would be announced by a notice.
  void save_enemy() {
    ASSERT_TRUE(save_named(*maker, "BAT", false));
    maker->document_hold.release();
  }

  // The whole program, headless, on `script` after the title, opening BAT when it was saved.
  std::unique_ptr<Editor> run(const std::string& script, const std::string& config = "") {
    ProgramOptions o;
    o.headless = true;
    o.script_text = kKeyPastTitle + script;
    if (fs::exists("BAT.kve")) o.open_path = "BAT.kve";
    o.config_path = config;
    auto ed = std::make_unique<Editor>();
    EXPECT_EQ(run_editor(o, ed.get()), 0);
    ed->document_hold.release();  // the next run opens BAT as the only editor
    return ed;
  }
};

// The same with the view's choices kept in a view.ini of the scratch folder.
class ViewSettings : public Kit {
 protected:
  std::string config = (fs::path(dir.path()) / "config").string();
  std::string ini() const { return text_of(fs::path(config) / "view.ini"); }
};

}  // namespace kit_support
