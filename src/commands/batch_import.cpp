/*
 * Carries one import from the command line to an exit status. read_request checks the arguments
 * and fills the ImportRequest, take_surroundings works on that request and the settings, and
 * import_enemy gets the finished request. A sheet on the standard input is read just before that
 * last step, since its bytes decide its kind. The helpers return an empty string for success, else
 * the message that ends the run.
 */
#include "commands/batch_import.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "commands/batch_arguments.h"
#include "commands/batch_context.h"
#include "exchange/aseprite_format.h"
#include "exchange/enemy_import.h"
#include "exchange/enemy_pictures.h"
#include "files/read_limits.h"
#include "platform/directory.h"
#include "platform/file_identity.h"

namespace {

// The name messages give the sheet that `import -` reads.
constexpr const char* kStandardInputName = "standard input";

// Every byte of the standard input, up to one past the longest picture an import reads; ""
// or why not.
std::string read_standard_input(std::vector<uint8_t>& bytes) {
  char buffer[1 << 16];
  bytes.reserve(kPictureFileLimit + sizeof buffer);  // room taken as it fills, never copied
  size_t got = 0;
  // A read starts only at or below the limit and adds at most 65536 bytes, so the reserved room is
  // enough. Input of exactly the limit still passes: one more read returns 0 and ends the loop.
  while (bytes.size() <= kPictureFileLimit &&
         (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + got);
  // fread returns 0 at the end of input and on an error alike; only ferror tells them apart.
  if (std::ferror(stdin)) return "the standard input could not be read";
  if (bytes.size() > kPictureFileLimit)
    return std::string(kStandardInputName) + ": " + read_failure(kFileTooLarge, kPictureFileLimit);
  return "";
}

std::string read_request(const std::vector<std::string>& args, ImportRequest& r,
                         std::string& palette_option) {
  BatchArguments a;
  std::string message;
  if (!parse_batch_arguments(args, {"--data", "--to", "--frames", "--scale", "--palette"},
                             {"--force"}, a, message))
    return message;
  // One sheet with --frames adds up to 2 and neither gives 0, so a single test refuses both.
  if (a.files.size() + a.has("--frames") != 1)
    return "import takes one sheet or --frames (try 'dabwick --help')";
  if (!a.has("--to")) return "import needs --to ENEMY.kve, the enemy to write";
  if (a.has("--frames")) {
    r.source = ImportSource::frames;
    r.input = a.value("--frames");
    if (!has_frame_placeholder(r.input))
      return "--frames needs {frame} in the name, for the frame's number";
  } else {
    r.source = ImportSource::sheet;
    r.input = a.files[0];
    r.from_standard_input = r.input == "-";
    const std::string ext = file_extension(r.input);
    // For "-" there is no extension to go by, so the source stays a sheet until run_import looks
    // at the bytes.
    if (ext == "aseprite" || ext == "ase") r.source = ImportSource::aseprite;
  }
  // A sprite is its pictures at their own size with its own data.
  if (r.source == ImportSource::aseprite && a.has("--data"))
    return "--data goes with a PNG sheet or --frames; an Aseprite sprite holds its own data";
  if (r.source == ImportSource::aseprite && a.has("--scale"))
    return "--scale goes with a PNG sheet or --frames; an Aseprite sprite is at its own size";
  r.data = a.value("--data");
  r.enemy = a.value("--to");
  r.force = a.has("--force");
  palette_option = a.value("--palette");
  return read_scale_option(a, r.scale);
}

}  // namespace

int run_import(const std::vector<std::string>& args) {
  ImportRequest request;
  std::string palette_option;
  if (const std::string why = read_request(args, request, palette_option); !why.empty())
    return report_failure(why, 2);
  EditorSettings settings;
  if (const std::string why = take_surroundings(palette_option, request, settings); !why.empty())
    return report_failure(why, 1);
  if (request.from_standard_input) {
    if (const std::string why = read_standard_input(request.standard_input); !why.empty())
      return report_failure(why, 1);
    request.input = kStandardInputName;
    if (is_aseprite_file(request.standard_input)) {
      request.source = ImportSource::aseprite;
      // read_request could not refuse these options for "-", as the kind was unknown then. It is
      // still a command line error, hence status 2.
      if (!request.data.empty() || request.scale != 0)
        return report_failure(
            "--data and --scale go with a PNG sheet; the standard input holds "
            "an Aseprite sprite",
            2);
    }
  }
  // The lambda holds this by reference, so it must outlive the import; all identities asked for
  // share it.
  FileIdentities kept;
  const FileIdentity identity = [&kept](const std::string& name, bool output) {
    return file_identity(kept, name, output);
  };
  const ImportResult result = import_enemy(command_file_services(), identity, request);
  if (!result.error.empty()) return report_failure(result.error, 1);
  // Warnings go to the error stream, which leaves only written paths on the standard output.
  for (const std::string& warning : result.warnings)
    std::fprintf(stderr, "dabwick: %s\n", warning.c_str());
  for (const std::string& path : result.written) std::printf("%s\n", path.c_str());
  return 0;
}
