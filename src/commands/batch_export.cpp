/*
 * Turns the arguments of an export into an ExportRequest, has export_enemy carry it out and
 * reports the outcome. read_request settles everything that can be judged from the words alone,
 * and a refusal there ends with status 2 before the palette or settings are read. The surroundings
 * are then added to the request, and a failure from there on gives 1. The reading helpers share
 * one convention: an empty string means accepted, anything else is the message to print.
 */
#include "commands/batch_export.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "commands/batch_arguments.h"
#include "commands/batch_context.h"
#include "exchange/enemy_export.h"
#include "exchange/enemy_pictures.h"
#include "exchange/sheet_tags.h"
#include "platform/file_identity.h"
#include "preview/moving_animation.h"

namespace {

// Extensions that name a format of pictures or data: an output named with one of them is
// read as that format by whatever opens it.
constexpr std::array<const char*, 8> kFormatExtensions = {"png",  "gif", "json", "jpg",
                                                          "jpeg", "bmp", "webp", "tga"};

// "" unless `name` ends in the extension of another format than the one `option` writes.
std::string extension_refusal(const char* option, const std::string& name, const char* extension,
                              const char* format) {
  // Only a known extension of another format is refused: "--sheet out.gif" is, while "out.dat", a
  // name without an extension and the empty name of an option not given all pass.
  const std::string ext = file_extension(name);
  if (ext == extension ||
      std::find(kFormatExtensions.begin(), kFormatExtensions.end(), ext) == kFormatExtensions.end())
    return "";
  return std::string(option) + " writes " + format + ", but " + name + " ends in ." + ext;
}

// The extensions of an Aseprite sprite.
bool aseprite_extension(const std::string& ext) { return ext == "aseprite" || ext == "ase"; }

// Needs r.kind, r.output and r.data filled in already. The Aseprite branch returns without looking
// at r.data, since read_request has refused --data for that kind by then.
std::string output_refusal(const ExportRequest& r) {
  if (r.kind == ExportKind::aseprite) {
    const std::string ext = file_extension(r.output);
    if (aseprite_extension(ext) || std::find(kFormatExtensions.begin(), kFormatExtensions.end(),
                                             ext) == kFormatExtensions.end())
      return "";
    return "--aseprite writes an Aseprite sprite, but " + r.output + " ends in ." + ext;
  }
  if (r.data == kStandardOutput)
    return "--data cannot go to the standard output ('-'); --sheet and --gif can";
  std::string why;
  if (r.kind == ExportKind::sheet) why = extension_refusal("--sheet", r.output, "png", "a PNG");
  if (r.kind == ExportKind::frames) why = extension_refusal("--frames", r.output, "png", "PNGs");
  if (r.kind == ExportKind::gif) why = extension_refusal("--gif", r.output, "gif", "a GIF");
  // The data name is judged only once the picture's name has passed, so one message is given at a
  // time.
  return why.empty() ? extension_refusal("--data", r.data, "json", "JSON") : why;
}

// "W" "x" "H", each a whole number 1..the largest stage side.
bool parse_stage(const std::string& text, int& w, int& h) {
  // Split at the first 'x': "320x200" gives 320 and 200, while "320x200x2" leaves "200x2" for the
  // height, which is no whole number. w may already be set when h is refused, so the values count
  // only on true.
  const size_t x = text.find('x');
  return x != std::string::npos && parse_whole_number(text.substr(0, x), 1, kMaxStageSide, w) &&
         parse_whole_number(text.substr(x + 1), 1, kMaxStageSide, h);
}

// --moves and --stage: a GIF of a behaviour moving across a stage.
std::string read_moves_options(const BatchArguments& a, ExportRequest& r) {
  r.moves = a.has("--moves");
  if (r.moves && (r.kind != ExportKind::gif || !a.has("--behaviour")))
    return "--moves goes with --gif and --behaviour";
  // With the test before it, this means --stage is accepted only along with --gif and --behaviour
  // too.
  if (a.has("--stage") && !r.moves) return "--stage goes with --moves";
  if (a.has("--stage") && !parse_stage(a.value("--stage"), r.stage_width, r.stage_height))
    return "--stage takes a width and a height, WxH, each 1.." + std::to_string(kMaxStageSide);
  // Without --stage the width and height keep the values the request was made with.
  return "";
}

// The request the command line makes, or the reason it makes none.
std::string read_request(const std::vector<std::string>& args, ExportRequest& r,
                         std::string& palette_option) {
  BatchArguments a;
  std::string message;
  if (!parse_batch_arguments(
          args,
          {"--sheet", "--data", "--columns", "--frames", "--gif", "--behaviour", "--scale",
           "--palette", "--filename-format", "--format", "--stage", "--tag-format", "--aseprite"},
          {"--moves"}, a, message))
    return message;
  if (a.files.size() != 1) return "export takes one enemy file (try 'dabwick --help')";
  r.enemy = a.files[0];
  // Each has() counts as 0 or 1, so the sum is the number of kinds asked for. Both 0 and 2 or more
  // are refused below, which lets the chain after it take the first match.
  const int kinds = a.has("--sheet") + a.has("--frames") + a.has("--gif") + a.has("--aseprite");
  // Without --aseprite the message stays as it has always been written.
  if (kinds != 1)
    return a.has("--aseprite") ? "export needs one of --sheet, --frames, --gif and --aseprite"
                               : "export needs one of --sheet, --frames and --gif";
  if (a.has("--sheet")) {
    r.kind = ExportKind::sheet;
    r.output = a.value("--sheet");
  } else if (a.has("--frames")) {
    r.kind = ExportKind::frames;
    r.output = a.value("--frames");
    if (!has_frame_placeholder(r.output))
      return "--frames needs {frame} in the name, for the frame's number";
  } else if (a.has("--gif")) {
    r.kind = ExportKind::gif;
    r.output = a.value("--gif");
  } else {
    r.kind = ExportKind::aseprite;
    r.output = a.value("--aseprite");
    // The sprite is the enemy at its own size, and holds its own data.
    if (a.has("--scale")) return "--scale goes with --sheet, --frames and --gif";
  }
  // These tests compare r.kind, so they must follow the chain that sets it.
  if (a.has("--data") && (r.kind == ExportKind::gif || r.kind == ExportKind::aseprite))
    return "--data goes with --sheet or --frames";
  if (a.has("--columns") && r.kind != ExportKind::sheet) return "--columns goes with --sheet";
  if (a.has("--behaviour") && r.kind != ExportKind::gif) return "--behaviour goes with --gif";
  r.data = a.value("--data");
  if (a.has("--filename-format")) {
    if (!a.has("--data")) return "--filename-format goes with --data";
    r.filename_format = a.value("--filename-format");
    if (const std::string bad = unknown_placeholder(r.filename_format); !bad.empty())
      return "--filename-format knows {title}, {frame} and {frame1}, not " + bad;
    // '{title}' alone passes the test above but would give all frames one name, and the json-hash
    // layout uses the names as keys.
    if (!has_frame_placeholder(r.filename_format))
      return "--filename-format needs {frame} or {frame1}, so that every frame has a name of its "
             "own";
  }
  if (a.has("--format")) {
    if (!a.has("--data")) return "--format goes with --data";
    const std::string format = a.value("--format");
    if (format != "json-array" && format != "json-hash")
      return "--format takes json-array or json-hash";
    r.json_hash = format == "json-hash";
  }
  if (a.has("--tag-format")) {
    if (!a.has("--data") && !a.has("--aseprite")) return "--tag-format goes with --data";
    r.tag_format = a.value("--tag-format");
    if (std::string why = tag_format_refusal(r.tag_format); !why.empty()) return why;
  }
  // Placed after both r.output and r.data are set, since it looks at the two.
  if (std::string why = output_refusal(r); !why.empty()) return why;
  // Parsed only when given, so r.columns otherwise keeps its default. The bound comes from
  // kFrameCount but the message spells out 42, and the two must be kept in step. The same holds
  // for kMaxBehaviours and 20 below.
  if (a.has("--columns") && !parse_whole_number(a.value("--columns"), 1, kFrameCount, r.columns))
    return "--columns takes a whole number 1..42";
  if (a.has("--behaviour") &&
      !parse_whole_number(a.value("--behaviour"), 1, kMaxBehaviours, r.behaviour))
    return "--behaviour takes a whole number 1..20";
  if (const std::string why = read_moves_options(a, r); !why.empty()) return why;
  // Handed back apart from the request, which takes the colours themselves once take_surroundings
  // has read the file.
  palette_option = a.value("--palette");
  return read_scale_option(a, r.scale);
}

}  // namespace

int run_export(const std::vector<std::string>& args) {
  ExportRequest request;
  std::string palette_option;
  if (const std::string why = read_request(args, request, palette_option); !why.empty())
    return report_failure(why, 2);
  EditorSettings settings;
  // Besides palette and speed, this lists the files read among request.other_inputs, so it must
  // come before export_enemy.
  if (const std::string why = take_surroundings(palette_option, request, settings); !why.empty())
    return report_failure(why, 1);
  request.value_names = settings.value_names;
  // One store serves every identity lookup of this run. The lambda holds it by reference, so kept
  // must outlive the call to export_enemy.
  FileIdentities kept;
  const FileIdentity identity = [&kept](const std::string& name, bool output) {
    return file_identity(kept, name, output);
  };
  const ExportResult result = export_enemy(command_file_services(), identity, request);
  // On an error the notice and warnings are not printed, and no file is listed.
  if (!result.error.empty()) return report_failure(result.error, 1);
  if (!result.notice.empty()) std::fprintf(stderr, "dabwick: %s\n", result.notice.c_str());
  for (const std::string& warning : result.warnings)
    std::fprintf(stderr, "dabwick: %s\n", warning.c_str());
  // A picture on the standard output is the output: the list of files would spoil it.
  if (request.output == kStandardOutput) {
    const std::vector<uint8_t>& bytes = result.standard_output;
    // The count written is not looked at here: a failed write leaves its mark on stdout, and
    // with_results_written then turns this 0 into 1.
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return 0;
  }
  for (const std::string& path : result.written) std::printf("%s\n", path.c_str());
  return 0;
}
