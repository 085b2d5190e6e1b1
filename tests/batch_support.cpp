/*
 * Runs the built program through the shell and gathers its exit status and output by way of
 * fixed-name files in the current directory, so two runs there must not overlap. The rest supplies
 * test data: the shipped palette goes from raw bytes to 6-bit components and on to 8-bit colours,
 * while an editor filled by formula and a palette writer give known contents. The writer uses the
 * same layout that the palette reader takes apart.
 */
#include "batch_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// Deletes the file once read, so a later run cannot pick up old output; a file that cannot be
// opened gives an empty string.
std::string taken(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::remove(path);
  return text;
}

}  // namespace

CommandRun run_dabwick(const std::string& args, const std::string& before,
                       const std::string& output_to) {
  const std::string out = output_to.empty() ? "dabwick-run.out" : output_to;
  // Only a blank joins `before` to the program, so a command there must bring its own separator,
  // as in "ulimit -f 1;".
  const std::string cmd =
      before + " " + std::string(DABWICK_BINARY) + " " + args + " >" + out + " 2>dabwick-run.err";
  const int status = std::system(cmd.c_str());
  CommandRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = output_to.empty() ? taken("dabwick-run.out") : "";
  run.err = taken("dabwick-run.err");
  return run;
}

#include <gtest/gtest.h>

#include "files/enemy_file.h"
#include "image_support.h"
#include "support.h"

namespace {

std::vector<uint8_t> shipped_palette_bytes() {
  std::ifstream in(std::string(DABWICK_DATA_DIR) + "/default.pal", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::array<int, 3> shipped_colour_6bit(int index) {
  static const std::vector<uint8_t> bytes = shipped_palette_bytes();
  std::array<int, 3> rgb{};
  for (int c = 0; c < 3; ++c) {
    // Green of colour 2 starts at byte 7 + 12 + 2 = 21. The index must lie in 0..255; blue of
    // colour 255 ends at byte 1542.
    const size_t at = 7 + 6 * static_cast<size_t>(index) + 2 * c;
    rgb[c] = static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
  }
  return rgb;
}

std::array<uint8_t, 3> shipped_colour(int index) {
  const std::array<int, 3> v = shipped_colour_6bit(index);
  std::array<uint8_t, 3> rgb{};
  // 33 becomes 132 | 2 = 134 and 63 becomes 252 | 3 = 255, so full brightness stays full.
  for (int c = 0; c < 3; ++c)
    rgb[c] = static_cast<uint8_t>(((v[c] & 63) << 2) | ((v[c] & 63) >> 4));
  return rgb;
}

std::vector<uint8_t> shipped_png_palette() {
  std::vector<uint8_t> palette;
  for (int i = 0; i < 256; ++i) {
    const std::array<uint8_t, 3> c = shipped_colour(i);
    palette.insert(palette.end(), c.begin(), c.end());
  }
  return palette;
}

std::unique_ptr<Editor> full_enemy() {
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  for (int f = 0; f < kFrameCount; ++f) {
    // A ring and a bar whose places and colours change with the frame; colour 0 is left empty.
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        // The ring's centre is (50 + f % 7, 50 - f % 5), for frame 8 (51, 47).
        const int dx = x - 50 - f % 7, dy = y - 50 + f % 5, d = dx * dx + dy * dy;
        if (d > 200 + 10 * f && d < 900 + 20 * f) set_frame_px(*ed, f, x, y, 1 + (x + f) % 255);
        if (y == f + 5 && x >= f && x < f + 40) set_frame_px(*ed, f, x, y, 255 - f);
      }
    for (int kind = 0; kind < 4; ++kind) {
      BoxRecord& b = ed->data.boxes[kind][f];
      // Frame 10 of kind 0 gets 70, 30, 60, 89, 10: the first value is above the third here, but
      // below it on frame 0 (0 and 50).
      b = {(f * 7 + kind * 13) % 100, (f * 3 + kind) % 100, (f * 11 + 50) % 100,
           (99 - f - kind * 9) % 100, (f + kind) % 100};
    }
  }
  GameData& d = ed->data;
  ed->st.behaviour_count = kBehaviourRows - 1;
  for (int b = 1; b < kBehaviourRows; ++b) {
    d.behaviour_text_a[b] = "walk " + std::to_string(b);
    d.behaviour_text_b[b] = b % 3 == 0 ? "" : "b" + std::to_string(b);
    for (int n = 0; n < 4; ++n) d.behaviour_extra[n][b] = b % 3 == 0 ? 0.0f : b * 0.1f + n * 1.5f;
    d.behaviour_step_count[b] = b % 31;
    for (int k = 1; k <= d.behaviour_step_count[b]; ++k) {
      d.step_frame[k][b] = (k * b) % 43 - 1;  // -1 now and then: a step without a frame
      d.step_move_a[k][b] = k % 19 - 9;
      d.step_move_b[k][b] = 9 - (k * 3) % 19;
    }
    for (int n = 0; n < 3; ++n) {
      const int follow = (b + n * 7) % 21;
      if (b < kFollowRows) {
        d.behaviour_follow[n][b] = follow;
      } else {
        // Rows past behaviour_follow keep their numbers here, one higher: row 20 gives 21, 7 and
        // 14.
        d.follow_of_row_20[n] = follow + 1;
      }
    }
  }
  // These replace texts set by the loop above, so they must come after it.
  d.behaviour_text_a[4] = "with, comma";
  d.behaviour_text_b[5] = "  leading";  // saved in quotes, which keep the blanks
  d.behaviour_text_a[7] = "say \"hi\"";
  d.behaviour_text_a[6] = "caf\xe9 \x82";
  for (int i = 1; i < kNameSlots; ++i) d.named_values[i] = i * 3 - 7;
  ed->st.frame_delay = 6;
  return ed;
}

void write_palette(const std::string& path, const std::function<std::array<int, 3>(int)>& colour) {
  // Seven bytes, so that colour 0 starts where shipped_colour_6bit looks for it.
  std::vector<uint8_t> bytes = {0xFD, 0, 0, 0, 0, 0x00, 0x06};
  for (int i = 0; i < 256; ++i)
    for (int c : colour(i)) bytes.insert(bytes.end(), {uint8_t(c & 0xFF), uint8_t(c >> 8)});
  put_file(path, bytes);
}

std::unique_ptr<Editor> loaded(const std::string& name) {
  auto ed = std::make_unique<Editor>();
  ed->document_name = name;
  // A failed load is only recorded: the caller still gets the editor and runs on.
  EXPECT_TRUE(load_document(*ed).ok) << name;
  return ed;
}

std::array<int, 3> plain_colour(int i) {
  switch (i) {
    case 0: return {0, 0, 0};
    case 1:
    case 5: return {63, 0, 0};
    case 2: return {0, 63, 0};
    case 3: return {0, 0, 63};
    case 4: return {63, 63, 63};
    case 6: return {10, 10, 10};
    default: return {33, 33, 33};
  }
}
