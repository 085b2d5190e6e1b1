#include "shell/data_files_check.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "files/settings_file.h"
#include "platform/directory.h"
#include "shell/startup.h"

namespace {

std::string inside(const std::string& folder, const std::string& dos_name) {
  return folder.empty() ? dos_name : folder + "\\" + dos_name;
}

std::string reason(int code) {
  switch (code) {
    case kFileNotFound:
    case kPathNotFound: return "not there";
    case kInputPastEnd: return "ends too soon";
    case kFileTooLarge: return "too large";
    case kBadFileNumber: return "cannot be read";
    default: return "cannot be read";
  }
}

DataFilesProblem problem(DataFile file, const std::string& name, int code) {
  return {file, name + ": " + reason(code) + " (error " + std::to_string(code) + ")"};
}

}  // namespace

DataFilesProblem data_files_problem(const std::string& folder) {
  Palette palette;
  if (const int code = read_palette_file(palette, inside(folder, kPaletteFile)); code != kFileOk)
    return problem(DataFile::palette, kPaletteFile, code);
  // The settings' readers, on the folder's files: a failure is the file last opened.
  std::string opened;
  FileServices disk = system_file_services();
  disk.read_file = [&](const std::string& path, std::vector<uint8_t>& bytes) {
    opened = path;
    return read_whole_file(inside(folder, path), bytes);
  };
  disk.read_file_at_most = [&](const std::string& path, size_t limit, std::vector<uint8_t>& bytes) {
    opened = path;
    return read_file_at_most(inside(folder, path), limit, bytes);
  };
  auto ed = std::make_unique<Editor>();
  DataFilesProblem found;
  read_settings(*ed, disk, [&](int code) {
    if (found.file != DataFile::none) return;
    const bool settings = opened == kSettingsFile;
    const std::string list = opened.empty() ? "the name list" : opened;
    found = problem(settings ? DataFile::settings : DataFile::name_list,
                    settings ? kSettingsFile : list, code);
  });
  return found;
}

#if defined(__EMSCRIPTEN__)
// For the page (web/page.js): "" when the folder's start-up files can all be read, otherwise
// the number of the file that cannot (1 palette, 2 settings, 3 name list), a tab and the
// message. The page frees the text.
extern "C" char* dabwick_data_files_problem(const char* folder) {
  const DataFilesProblem p = data_files_problem(folder);
  const std::string text =
      p.file == DataFile::none ? "" : std::to_string(static_cast<int>(p.file)) + "\t" + p.message;
  return strdup(text.c_str());
}
#endif
