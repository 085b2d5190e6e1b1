#include "commands/batch_export.h"

#include <cstdio>

#include "commands/batch_arguments.h"
#include "commands/batch_context.h"
#include "exchange/enemy_export.h"
#include "exchange/enemy_pictures.h"
#include "platform/file_identity.h"

namespace {

// The request the command line makes, or the reason it makes none.
std::string read_request(const std::vector<std::string>& args, ExportRequest& r,
                         std::string& palette_option) {
  BatchArguments a;
  std::string message;
  if (!parse_batch_arguments(args,
                             {"--sheet", "--data", "--columns", "--frames", "--gif", "--behaviour",
                              "--scale", "--palette"},
                             {}, a, message))
    return message;
  if (a.files.size() != 1) return "export takes one enemy file (try 'dabwick --help')";
  r.enemy = a.files[0];
  const int kinds = a.has("--sheet") + a.has("--frames") + a.has("--gif");
  if (kinds != 1) return "export needs one of --sheet, --frames and --gif";
  if (a.has("--sheet")) {
    r.kind = ExportKind::sheet;
    r.output = a.value("--sheet");
  } else if (a.has("--frames")) {
    r.kind = ExportKind::frames;
    r.output = a.value("--frames");
    if (!has_frame_placeholder(r.output))
      return "--frames needs {frame} in the name, for the frame's number";
  } else {
    r.kind = ExportKind::gif;
    r.output = a.value("--gif");
  }
  if (a.has("--data") && r.kind == ExportKind::gif) return "--data goes with --sheet or --frames";
  if (a.has("--columns") && r.kind != ExportKind::sheet) return "--columns goes with --sheet";
  if (a.has("--behaviour") && r.kind != ExportKind::gif) return "--behaviour goes with --gif";
  r.data = a.value("--data");
  if (a.has("--columns") && !parse_whole_number(a.value("--columns"), 1, kFrameCount, r.columns))
    return "--columns takes a whole number 1..42";
  if (a.has("--behaviour") &&
      !parse_whole_number(a.value("--behaviour"), 1, kMaxBehaviours, r.behaviour))
    return "--behaviour takes a whole number 1..20";
  palette_option = a.value("--palette");
  return read_scale_option(a, r.scale);
}

}  // namespace

int run_export(const std::vector<std::string>& args) {
  ExportRequest request;
  std::string palette_option;
  if (const std::string why = read_request(args, request, palette_option); !why.empty())
    return report_failure(why, 2);
  if (const std::string why = take_palette(palette_option, request); !why.empty())
    return report_failure(why, 1);
  const EditorSettings settings = read_editor_settings();
  request.value_names = settings.value_names;
  request.speed = settings.speed;
  const ExportResult result = export_enemy(system_file_services(), names_same_file, request);
  for (const std::string& path : result.written) std::printf("%s\n", path.c_str());
  if (!result.error.empty()) return report_failure(result.error, 1);
  return 0;
}
