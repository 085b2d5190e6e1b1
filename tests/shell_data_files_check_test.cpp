// The start-up files of a folder read by start-up's own readers before the page relies on them:
// each way a file can be damaged is named with the file and the error start-up would end with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/data_files_check.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(DataFilesCheck, EachDamageNamesItsFileAndError) {
  struct Case {
    const char* what;
    const char* file;   // written in the copy of the shipped files ...
    std::string bytes;  // ... with these bytes; nullptr file: removed
    DataFile expected;
    const char* message;
  };
  const Case cases[] = {
      {"the shipped files", nullptr, "", DataFile::none, ""},
      {"a palette of 6 bytes", "default.pal", "JASC-P", DataFile::palette,
       "default.pal: ends too soon (error 62)"},
      {"a palette of 7 bytes (a header, no colours)", "default.pal", std::string(7, '\0'),
       DataFile::none, ""},
      {"settings without the delay", "dabwik.prf", "names.txt\r\n", DataFile::settings,
       "dabwik.prf: ends too soon (error 62)"},
      {"settings whose delay is text", "dabwik.prf", "names.txt\r\nfast\r\n", DataFile::settings,
       "dabwik.prf: cannot be read (error 13)"},
      {"settings naming a list that is not there", "dabwik.prf", "gone.txt\r\n 5 \r\n",
       DataFile::name_list, "gone.txt: not there (error 53)"},
      {"a list whose count is text", "names.txt", "many\r\n", DataFile::name_list,
       "names.txt: cannot be read (error 13)"},
      {"a list shorter than its count", "names.txt", " 3 \r\nHitPts\r\n", DataFile::name_list,
       "names.txt: ends too soon (error 62)"},
      {"an empty list", "names.txt", "", DataFile::name_list,
       "names.txt: ends too soon (error 62)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    fs::create_directory("check");
    for (const char* f : {"default.pal", "dabwik.prf", "names.txt"})
      fs::copy_file(f, std::string("check/") + f);
    if (c.file != nullptr) write(std::string("check/") + c.file, c.bytes);
    const DataFilesProblem p = data_files_problem(fs::absolute("check").string());
    EXPECT_EQ(p.file, c.expected);
    EXPECT_EQ(p.message, c.message);
  }
}

TEST(DataFilesCheck, AMissingPaletteIsNamed) {
  ScratchDir dir;
  fs::remove("default.pal");
  const DataFilesProblem p = data_files_problem(fs::current_path().string());
  EXPECT_EQ(p.file, DataFile::palette);
  EXPECT_EQ(p.message, "default.pal: not there (error 53)");
}
