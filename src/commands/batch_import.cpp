#include "commands/batch_import.h"

#include <cstdio>

#include "commands/batch_arguments.h"
#include "commands/batch_context.h"
#include "exchange/enemy_import.h"
#include "exchange/enemy_pictures.h"
#include "platform/file_identity.h"

namespace {

std::string read_request(const std::vector<std::string>& args, ImportRequest& r,
                         std::string& palette_option) {
  BatchArguments a;
  std::string message;
  if (!parse_batch_arguments(args, {"--data", "--to", "--frames", "--scale", "--palette"},
                             {"--force"}, a, message))
    return message;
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
  }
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
  if (const std::string why = take_palette(palette_option, request); !why.empty())
    return report_failure(why, 1);
  request.speed = read_editor_settings().speed;
  const ImportResult result = import_enemy(system_file_services(), names_same_file, request);
  if (!result.error.empty()) return report_failure(result.error, 1);
  for (const std::string& path : result.written) std::printf("%s\n", path.c_str());
  return 0;
}
