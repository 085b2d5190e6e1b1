/*
 * Test support that gives each test its own working directory and drives the editor in one of
 * three ways: in process through run_editor, in process by main loop passes on a scripted backend,
 * or as a separate program through the shell. In the second way the script text is parsed into
 * frames, the backend feeds them in, and exceptions end the loop. The remaining helpers read
 * files, pixels and text so that tests can compare results.
 */
#include "support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/backends.h"
#include "platform/script.h"
#include "shell/main_loop.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

ScratchDir::ScratchDir(bool with_data) {
  old_cwd_ = fs::current_path().string();
  std::string templ = (fs::temp_directory_path() / "dabwick-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer.
  path_ = mkdtemp(templ.data());
  if (with_data)
    for (const char* f : {"default.pal", "dabwik.prf", "names.txt"})
      fs::copy_file(fs::path(DABWICK_DATA_DIR) / f, fs::path(path_) / f);
  // Changing directory comes last, so a relative data directory still resolves against the old one
  // while copying.
  fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The process leaves the directory before it is removed. The error_code overloads report failure
  // without throwing, which would terminate the program from a destructor.
  fs::current_path(old_cwd_, ec);
  fs::remove_all(path_, ec);
}

std::unique_ptr<Editor> started_editor(DisplayBackend* backend) {
  auto ed = std::make_unique<Editor>();
  // Set before start-up, so that frames ended during start-up already reach this backend. The
  // editor gets a plain pointer; the caller keeps ownership.
  ed->gk.backend = backend;
  start_up_until_main_loop(*ed);
  return ed;
}

int run_headless(const std::string& script, Editor* inspect, const std::string& screenshot_path) {
  ProgramOptions options;
  options.headless = true;
  options.script_text = script;
  options.screenshot_path = screenshot_path;
  return run_editor(options, inspect);
}

int run_headless_file(const std::string& script_path, Editor* inspect) {
  ProgramOptions options;
  options.headless = true;
  options.script_path = script_path;
  return run_editor(options, inspect);
}

void run_until_used_up(Editor& ed) {
  try {
    // The loop has no exit of its own: only an exception leaves it. ProgramExit is not caught
    // here, which lets play() tell the two endings apart.
    for (;;) main_loop_pass(ed);
  } catch (const ScriptEnded&) {
  }
}

namespace {

// A script backend that also counts the switches to and from full screen.
class CountingBackend : public DisplayBackend {
 public:
  explicit CountingBackend(Script frames) : inner_(make_script_backend(std::move(frames))) {}
  void end_frame(const Layer& screen, const DisplayPalette& palette, bool handler,
                 FrameInput& input) override {
    inner_->end_frame(screen, palette, handler, input);
  }
  // Counted but not passed on to the inner backend.
  void toggle_fullscreen() override { ++toggles; }
  int toggles = 0;

 private:
  std::unique_ptr<DisplayBackend> inner_;
};

}  // namespace

int fullscreen_switches_in(Editor& ed, const std::string& script) {
  Script frames;
  std::string message;
  EXPECT_TRUE(parse_script(script, frames, message)) << message;
  CountingBackend backend(std::move(frames));
  ed.gk.backend = &backend;
  try {
    run_until_used_up(ed);
  } catch (const ProgramExit&) {
  }
  // The backend is a local, so the editor must not keep its address after the return.
  ed.gk.backend = nullptr;
  return backend.toggles;
}

RunEnd play(Editor& ed, const std::string& script) {
  Script frames;
  std::string message;
  EXPECT_TRUE(parse_script(script, frames, message)) << message;
  std::unique_ptr<DisplayBackend> backend = make_script_backend(std::move(frames));
  ed.gk.backend = backend.get();
  RunEnd end = RunEnd::script_used_up;
  try {
    run_until_used_up(ed);
  } catch (const ProgramExit&) {
    end = RunEnd::program_ended;
  }
  ed.gk.backend = nullptr;
  return end;
}

std::vector<uint8_t> file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

int frame_pixel(const Editor& ed, int frame, int x, int y) {
  // Six frames share a layer, three across and two down in cells of 100 pixels, starting at layer
  // 4. Frame 41 gives layer 10, cx 200 and cy 100.
  const int layer = frame / 6 + 4, cx = (frame % 3) * 100, cy = ((frame / 3) % 2) * 100;
  return ed.gk.layers[layer][(cy + y) * kScreenWidth + cx + x];
}

void set_frame_px(Editor& ed, int frame, int x, int y, int colour) {
  const int layer = frame / 6 + 4, cx = (frame % 3) * 100, cy = ((frame / 3) % 2) * 100;
  ed.gk.layers[layer][(cy + y) * kScreenWidth + cx + x] = static_cast<uint8_t>(colour);
}

bool shows_text(const Editor& ed, int layer, const std::string& text, int x, int y, int colour) {
  for (size_t i = 0; i < text.size(); ++i)
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        // Bit 7 of a font row is its leftmost pixel.
        const bool set = (kFont8x8[static_cast<unsigned char>(text[i])][row] & (0x80 >> col)) != 0;
        const int px = get_pixel(ed.gk, layer, x + 8 * static_cast<int>(i) + col, y + row);
        if (set != (px == colour)) return false;
      }
  return true;
}

SpriteBuffer make_block(int w, int h, const std::function<int(int, int)>& value) {
  SpriteBuffer b(4 + static_cast<size_t>(w) * h);
  // Width in bits, then height, each low byte first: w = 33 gives 264, stored as 8, 1.
  b.bytes[0] = static_cast<uint8_t>((w * 8) & 0xFF);
  b.bytes[1] = static_cast<uint8_t>((w * 8) >> 8);
  b.bytes[2] = static_cast<uint8_t>(h & 0xFF);
  b.bytes[3] = static_cast<uint8_t>(h >> 8);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) b.bytes[4 + r * w + c] = static_cast<uint8_t>(value(c, r));
  return b;
}

BinaryRun run_binary(const std::string& args, const std::string& environment) {
  // The shell reads a leading VAR=value as a setting for this command alone, and splits args by
  // its own quoting rules.
  const std::string cmd = environment + " " + std::string(DABWICK_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[256];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = pclose(p);
  // An end other than a normal exit, such as by a signal, is reported as -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
