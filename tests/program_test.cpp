// The program as a whole: options, headless runs of the real editor, screenshots read back
// with libpng, the key numbering of the window, and the built binary's exit statuses.
#include "shell/program.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "platform/png_writer.h"
#include "support.h"

namespace {

struct Png {
  bool ok = false;
  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;
  std::vector<png_color> palette;
  std::vector<uint8_t> pixels;  // one byte per pixel, row by row
};

// Only trivially destructible locals here: libpng leaves by longjmp on a bad file.
bool read_png_from(std::FILE* file, Png& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_get_IHDR(png, info, &out.width, &out.height, &out.bit_depth, &out.colour_type, nullptr,
               nullptr, nullptr);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count) != 0) out.palette.assign(colours, colours + count);
  const bool readable = out.bit_depth == 8 && out.width <= 4096 && out.height <= 4096;
  if (readable) {
    out.pixels.resize(size_t(out.width) * out.height);
    for (png_uint_32 y = 0; y < out.height; ++y)
      png_read_row(png, &out.pixels[y * out.width], nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return readable;
}

Png read_png(const std::string& path) {
  Png out;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return out;
  out.ok = read_png_from(file, out);
  std::fclose(file);
  return out;
}

int widened(int v) { return (v << 2) | (v >> 4); }

}  // namespace

TEST(ProgramScreenshot, IndexedPngWithTheWidenedPalette) {
  ScratchDir dir(false);
  Layer screen{};
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      screen[y * kScreenWidth + x] = uint8_t((x + 3 * y) & 255);
  DisplayPalette palette{};
  for (int i = 0; i < 256; ++i)
    palette[i] = Rgb6{int16_t(i % 64), int16_t((i / 4) % 64), int16_t(63 - i % 64)};
  ASSERT_TRUE(write_screenshot("s.png", screen, palette));
  const Png png = read_png("s.png");
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 320u);
  EXPECT_EQ(png.height, 200u);
  EXPECT_EQ(png.bit_depth, 8);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(png.palette.size(), 256u);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(png.palette[i].red, widened(i % 64)) << i;
    EXPECT_EQ(png.palette[i].green, widened((i / 4) % 64)) << i;
    EXPECT_EQ(png.palette[i].blue, widened(63 - i % 64)) << i;
  }
  // The ends of the 6-bit range reach the ends of the 8-bit one.
  EXPECT_EQ(png.palette[63].red, 255);
  EXPECT_EQ(png.palette[0].red, 0);
  EXPECT_EQ(png.palette[32].red, 130);
  for (int i = 0; i < kLayerBytes; ++i) ASSERT_EQ(png.pixels[i], screen[i]) << "pixel " << i;
  EXPECT_FALSE(write_screenshot("no-such-folder/s.png", screen, palette));
}

TEST(ProgramOptions, ParsesTheCommandLine) {
  ScratchDir dir(false);
  std::ofstream("s.txt") << "mouse 1 2\n";
  std::ofstream("bad.txt") << "mouse 1 2\n\nclik\n";
  const struct {
    std::vector<const char*> args;
    int result;
    const char* message;
  } cases[] = {
      {{}, 0, ""},
      {{"--script", "s.txt", "--headless", "--screenshot", "out.png"}, 0, ""},
      {{"--script=s.txt", "--headless"}, 0, ""},
      {{"--record", "r.txt"}, 0, ""},
      {{"--help"}, 1, ""},
      {{"--script"}, 2, "option '--script' needs a file name"},
      {{"--frobnicate"}, 2, "unknown option '--frobnicate' (try 'dabwick --help')"},
      {{"bat.kve"}, 0, ""},
      {{"bat.kve", "stray"}, 2, "unexpected argument 'stray' (try 'dabwick --help')"},
      {{"--headless"}, 2, "--headless needs --script FILE"},
      {{"--record", "r.txt", "--script", "s.txt"},
       2,
       "--record writes live input and cannot be used with --script"},
      {{"--script", "missing.txt", "--headless"}, 2, "cannot read the script 'missing.txt'"},
      {{"--script", "bad.txt", "--headless"}, 2, "bad.txt:3: unknown command 'clik'"},
      {{"--", "-x.kve"}, 0, ""},
      {{"--", "a.kve", "--headless"}, 2, "unexpected argument '--headless' (try 'dabwick --help')"},
      {{"a.kve", "--", "b.kve"}, 2, "unexpected argument 'b.kve' (try 'dabwick --help')"},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv = {const_cast<char*>("dabwick")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    ProgramOptions o;
    std::string message;
    testing::internal::CaptureStdout();
    EXPECT_EQ(parse_options(int(argv.size()), argv.data(), o, message), c.result)
        << (c.args.empty() ? "(none)" : c.args[0]);
    const std::string printed = testing::internal::GetCapturedStdout();
    if (c.result == 2) {
      EXPECT_EQ(message, c.message);
    }
    if (c.result == 1) {
      EXPECT_EQ(printed.rfind("Usage: dabwick", 0), 0u);
    }
  }
  std::vector<char*> argv = {const_cast<char*>("dabwick"),      const_cast<char*>("--script"),
                             const_cast<char*>("s.txt"),        const_cast<char*>("--headless"),
                             const_cast<char*>("--screenshot"), const_cast<char*>("out.png")};
  ProgramOptions o;
  std::string message;
  ASSERT_EQ(parse_options(int(argv.size()), argv.data(), o, message), 0);
  EXPECT_EQ(o.script_path, "s.txt");
  EXPECT_EQ(o.script_text, "mouse 1 2\n");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.screenshot_path, "out.png");
  EXPECT_TRUE(o.record_path.empty());

  // After "--" a name that looks like an option is the enemy.
  std::vector<char*> ended = {const_cast<char*>("dabwick"), const_cast<char*>("--"),
                              const_cast<char*>("--help")};
  ASSERT_EQ(parse_options(int(ended.size()), ended.data(), o, message), 0);
  EXPECT_EQ(o.open_path, "--help");
}

// A used-up script ends the program at the first frame end after its last line, with status 0,
// and the pointer has followed the script's mouse.
TEST(ProgramHeadless, RunsTheEditorUntilTheScriptIsUsedUp) {
  ScratchDir dir;
  Editor ed;
  ASSERT_EQ(run_headless("mouse 200 150\nwait 199\n", &ed, "end.png"), 0);
  EXPECT_EQ(ed.gk.frames, 201);
  EXPECT_EQ(ed.st.pointer_x, 200);
  EXPECT_EQ(ed.st.pointer_y, 150);
  const Layer& s = ed.gk.layers[0];
  EXPECT_EQ(s[151 * 320 + 201], 112);  // the arrow's tip: outline, then white below it
  EXPECT_EQ(s[152 * 320 + 201], 15);
  EXPECT_EQ(s[0], 15);  // the canvas box's corner: the editor screen is up
  EXPECT_EQ(s[101 * 320 + 50], 15);
  const Png png = read_png("end.png");
  ASSERT_TRUE(png.ok);
  ASSERT_EQ(png.palette.size(), 256u);
  for (int i = 0; i < kLayerBytes; ++i) ASSERT_EQ(png.pixels[i], s[i]) << "pixel " << i;
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(png.palette[i].red, widened(ed.gk.palette[i].r));
    EXPECT_EQ(png.palette[i].blue, widened(ed.gk.palette[i].b));
  }
  EXPECT_EQ(png.palette[112].blue, 4);  // colour 112 is (0, 0, 1) whatever the palette file
}

TEST(ProgramHeadless, ShotsAndEarlyEnds) {
  ScratchDir dir;
  std::filesystem::create_directory("sub");
  Editor ed;
  // A shot at the first frame end catches the title screen, drawn straight on the display.
  ASSERT_EQ(run_headless("shot sub/title.png\nwait 4\n", &ed), 0);
  EXPECT_EQ(ed.gk.frames, 5);  // the script ran out during the title's wait
  const Png title = read_png("sub/title.png");
  ASSERT_TRUE(title.ok);
  int white = 0;
  for (int y = 98; y < 106; ++y)
    for (int x = 104; x < 104 + 11 * 8; ++x) white += title.pixels[y * 320 + x] == 15;
  EXPECT_GT(white, 40);                                          // "Dabwick 1.0"
  for (int x = 0; x <= 101; ++x) ASSERT_EQ(title.pixels[x], 0);  // no canvas box yet

  Editor empty;
  EXPECT_EQ(run_headless("# nothing to do\n", &empty), 0);
  EXPECT_EQ(empty.gk.frames, 1);

  EXPECT_EQ(run_headless("mouse 1 2\nclik\n"), 2);
}

// A fatal error during a scripted run still leaves its screen in the screenshot.
TEST(ProgramHeadless, FatalErrorKeepsTheScreenshot) {
  ScratchDir dir;
  std::remove("dabwik.prf");
  testing::internal::CaptureStdout();
  EXPECT_EQ(run_headless("wait 600\n", nullptr, "error.png"), 1);
  testing::internal::GetCapturedStdout();
  const Png png = read_png("error.png");
  ASSERT_TRUE(png.ok);
  int highlighted = 0;
  for (int i = 0; i < 320 * 24; ++i) highlighted += png.pixels[i] == 47;
  EXPECT_GT(highlighted, 100);  // the three lines of the message in colour 47
}

TEST(ProgramBinary, BadOptionsAndScriptLinesEndWithStatus2BeforeAnythingStarts) {
  ScratchDir dir;
  std::ofstream("script.txt") << "mouse 10 10\n\n\n\n\n\n\n\n\n\n# a comment\nclik\n";
  const BinaryRun bad_option = run_binary("--frobnicate");
  EXPECT_EQ(bad_option.status, 2);
  EXPECT_EQ(bad_option.output, "dabwick: unknown option '--frobnicate' (try 'dabwick --help')\n");
  const BinaryRun bad_line = run_binary("--headless --script script.txt --screenshot s.png");
  EXPECT_EQ(bad_line.status, 2);
  EXPECT_EQ(bad_line.output, "dabwick: script.txt:12: unknown command 'clik'\n");
  EXPECT_FALSE(std::filesystem::exists("s.png"));
  const BinaryRun help = run_binary("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output.rfind("Usage: dabwick", 0), 0u);
}

// A window that cannot be opened is a failed start: status 1, with the reason.
TEST(ProgramBinary, NoDisplayEndsWithStatus1) {
  ScratchDir dir;
  const BinaryRun r = run_binary("", "SDL_VIDEODRIVER=no-such-driver timeout 20");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output.rfind("dabwick: ", 0), 0u) << r.output;
}

// The window's keys by USB usage number (SDL's scancodes) to the editor's set-1 codes.
TEST(ProgramKeys, WindowKeysMapToPcScanCodes) {
  const struct {
    int usb;
    int pc;
    const char* key;
  } cases[] = {
      {41, 1, "Esc"},
      {30, 2, "1"},
      {39, 11, "0"},
      {45, 12, "minus"},
      {46, 13, "equals"},
      {42, 14, "Backspace"},
      {43, 15, "Tab"},
      {20, 16, "Q"},
      {47, 26, "left bracket"},
      {40, 28, "Enter"},
      {88, 28, "keypad Enter"},
      {224, 29, "left Ctrl"},
      {228, 29, "right Ctrl"},
      {4, 30, "A"},
      {225, 42, "left Shift"},
      {29, 44, "Z"},
      {16, 50, "M"},
      {56, 53, "slash"},
      {229, 54, "right Shift"},
      {226, 56, "left Alt"},
      {230, 56, "right Alt"},
      {44, 57, "Space"},
      {57, 58, "Caps Lock"},
      {58, 59, "F1"},
      {67, 68, "F10"},
      {68, 87, "F11"},
      {69, 88, "F12"},
      {74, 71, "Home"},
      {82, 72, "cursor up"},
      {86, 74, "keypad minus"},
      {80, 75, "cursor left"},
      {79, 77, "cursor right"},
      {87, 78, "keypad plus"},
      {81, 80, "cursor down"},
      {76, 83, "Delete"},
      {95, 71, "keypad 7"},
      {100, 86, "ISO backslash"},
      {0, 0, "no key"},
      {102, 0, "Power"},
      {232, 0, "beyond the table"},
      {-1, 0, "negative"},
  };
  for (const auto& c : cases) EXPECT_EQ(pc_scan_code(c.usb), c.pc) << c.key;
}
