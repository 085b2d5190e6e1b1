// Saving on a real disk that fights back: names as long as a folder takes, links, files the
// user has write-protected, a file-size limit that stops a write half-way. Each case checks
// that what was on disk before is still there, byte for byte, and nothing was left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "files/enemy_file.h"
#include "platform/directory.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// Every name in the folder, hidden ones too, so a leftover temporary file shows.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Frames 0..frames-1 hold a block of `colour` whose width grows with the frame.
void paint(Editor& ed, int frames, int colour) {
  for (int f = 0; f < frames; ++f)
    for (int y = 10; y < 30; ++y)
      for (int x = 5; x < 25 + f; ++x) set_frame_px(ed, f, x, y, colour);
}

}  // namespace

// A component of a path holds at most 255 bytes; the temporary file of a save must not be what
// makes a name that fits fail.
TEST(DiskSafetyNames, AnyNameThatFitsIsWrittenThroughAShortTemporary) {
  ScratchDir dir(false);
  for (const size_t length : {size_t(1), size_t(6), size_t(250), size_t(255)}) {
    const std::string name(length, 'n');
    std::string temp;
    ASSERT_EQ(write_temp_file(name, bytes_of("new"), temp), kFileOk) << length;
    EXPECT_LE(fs::path(temp).filename().string().size(), std::max<size_t>(length + 4, 6)) << length;
    ASSERT_EQ(commit_file(temp, name), kFileOk) << length;
    EXPECT_EQ(file_bytes(name), bytes_of("new")) << length;
    EXPECT_EQ(names_in("."), std::set<std::string>{name}) << length;
    fs::remove(name);
  }
  std::string temp;
  EXPECT_EQ(write_temp_file(std::string(256, 'n'), bytes_of("new"), temp), kPathNotFound);
  EXPECT_TRUE(names_in(".").empty());
}

TEST(DiskSafetyNames, DocumentNamedUpToTheLongestNameSaves) {
  // The enemy file is the base and ".kve": bases of 246 and 251 bytes give names of 250 and
  // 255 bytes, the longest there is; 252 bytes give a name no folder takes.
  for (const size_t base_length : {size_t(246), size_t(251)}) {
    ScratchDir dir(false);
    auto ed = std::make_unique<Editor>();
    paint(*ed, 2, 7);
    const std::string base(base_length, 'B');
    ed->document_name = base;
    const FileResult saved = save_document(*ed);
    ASSERT_TRUE(saved.ok) << base_length << ": " << saved.message;
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{base, base + ".kve"}));
    EXPECT_EQ(names_in(fs::path(dir.path()) / base), (std::set<std::string>{"a0.spr", "a1.spr"}));
  }
  ScratchDir dir(false);
  auto ed = std::make_unique<Editor>();
  paint(*ed, 2, 7);
  ed->document_name = std::string(252, 'B');
  EXPECT_FALSE(save_document(*ed).ok);
  EXPECT_TRUE(names_in(dir.path()).empty()) << "the new frame folder is taken away again";
}
