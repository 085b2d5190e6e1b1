#include "exchange/enemy_export.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "exchange/aseprite_enemy.h"
#include "exchange/enemy_check.h"
#include "exchange/enemy_on_disk.h"
#include "exchange/enemy_pictures.h"
#include "exchange/sheet_data.h"
#include "platform/gif_image.h"
#include "platform/parallel.h"
#include "platform/png_image.h"
#include "preview/moving_animation.h"

namespace {

ExportResult failed(const std::string& why) {
  ExportResult result;
  result.error = why;
  return result;
}

// A sheet wider or taller than kDefaultSheetWidth, which WebGL and most graphics cards take as
// a texture at most: the warning names the --columns that fits, when one does (the default
// layout, the fewest rows within that width, is the lowest there is).
std::string size_warning(const std::string& sheet, const SheetLayout& layout) {
  if (layout.width() <= kDefaultSheetWidth && layout.height() <= kDefaultSheetWidth) return "";
  const std::string warning = sheet + ": the sheet is " + std::to_string(layout.width()) + " x " +
                              std::to_string(layout.height()) +
                              " pixels, beyond the 4096 that WebGL and most graphics cards take; ";
  const SheetLayout lowest = sheet_layout(layout.frames, 0, layout.scale);
  if (lowest.width() <= kDefaultSheetWidth && lowest.height() <= kDefaultSheetWidth)
    return warning + "--columns " + std::to_string(lowest.columns) + " keeps it within";
  return warning + "no --columns keeps " + std::to_string(layout.frames) + " cells of " +
         std::to_string(layout.cell()) + " pixels within it, a smaller --scale does";
}

// The editor's names of the files read ("BAT\\a0.spr") as the command line writes them.
std::string host_style(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The frame images run from 0 to the last frame inclusive, so a last frame of 11 adds twelve
// paths. The other inputs come from the request, because reading the enemy does not reveal them.
std::vector<std::string> inputs_of(const EnemyOnDisk& enemy, const ExportRequest& r) {
  std::vector<std::string> inputs = {enemy.enemy_file};
  for (int f = 0; f <= enemy.last_frame(); ++f) inputs.push_back(frame_image_path(enemy.names, f));
  inputs.insert(inputs.end(), r.other_inputs.begin(), r.other_inputs.end());
  return inputs;
}

// An export never writes over what it reads, nor writes one file twice. Each name's identity
// is found once; the first output that is an input or an earlier output is refused.
std::string refusal(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs,
                    const FileIdentity& identity) {
  std::unordered_map<std::string, size_t> read;  // an identity: the first input that has it
  for (size_t i = 0; i < inputs.size(); ++i) read.emplace(identity(inputs[i], false), i);
  std::unordered_map<std::string, size_t> written;
  for (const std::string& output : outputs) {
    if (output == kStandardOutput) continue;
    const std::string id = identity(output, true);
    if (const auto input = read.find(id); input != read.end())
      return output + ": would replace " + host_style(inputs[input->second]) +
             ", which the export reads";
    if (!written.emplace(id, 0).second) return output + ": named for two outputs";
  }
  return "";
}

// The order is relied on later: pictures come first, so names[f] is the picture of frame f and
// names[0] the sheet or GIF, and the JSON comes last. Three frames with a JSON give four names,
// the JSON at index 3.
std::vector<std::string> output_names(const ExportRequest& r, int frames,
                                      const std::string& title) {
  std::vector<std::string> names;
  if (r.kind == ExportKind::frames) {
    for (int f = 0; f < frames; ++f) names.push_back(frame_file_name(r.output, f, title));
  } else {
    names.push_back(r.output);
  }
  if (!r.data.empty()) names.push_back(r.data);
  return names;
}

// What the enemy lets an animation of behaviour `b` play: "" or why not.
std::string animation_refusal(const EnemyFileData& data, int b) {
  // Behaviours are numbered from 1 and 0 means all frames in turn, so 0 needs no behaviour to
  // exist. The checks below keep the index b - 1 in range for animation_frames, which does not
  // test it again.
  if (b == 0) return "";
  const int count = static_cast<int>(data.behaviours.size());
  if (b > count)
    return "the enemy has no behaviour " + std::to_string(b) + " (it has " + std::to_string(count) +
           ")";
  if (data.behaviours[b - 1].steps.empty())
    return "behaviour " + std::to_string(b) + " has no steps";
  return "";
}

// The frames an animation shows in turn: behaviour b's steps as the play button shows them (a
// step without a frame shows nothing), or every frame 0..F.
std::vector<int> animation_frames(const EnemyFileData& data, int b) {
  std::vector<int> frames;
  if (b == 0) {
    for (size_t f = 0; f < data.frames.size(); ++f) frames.push_back(static_cast<int>(f));
  } else {
    for (const StepRecord& s : data.behaviours[b - 1].steps) frames.push_back(s.frame);
  }
  return frames;
}

SheetData sheet_data_of(const EnemyOnDisk& enemy, const ExportRequest& r, int speed,
                        const SheetLayout& layout, const std::vector<std::string>& names) {
  SheetData data;
  data.scale = r.scale;
  data.hash = r.json_hash;
  data.enemy = enemy.read.data;
  data.enemy.frame_delay = speed;
  data.value_names = r.value_names;
  data.tag_format = r.tag_format;
  data.title = enemy.names.base;
  const int cell = 100 * r.scale;
  // Each frame fills its own picture, named as seen from the JSON.
  const std::vector<std::string> pictures =
      r.kind == ExportKind::frames && r.filename_format.empty()
          ? names_seen_from(std::vector<std::string>(names.begin(), names.begin() + layout.frames),
                            r.data)
          : std::vector<std::string>{};
  for (int f = 0; f < layout.frames; ++f) {
    SheetFrame frame;
    frame.w = frame.h = cell;
    frame.duration = frame_milliseconds(speed);
    if (!r.filename_format.empty()) {
      frame.filename = frame_file_name(r.filename_format, f, enemy.names.base);
    } else if (r.kind == ExportKind::frames) {
      frame.filename = pictures[f];
    } else {
      frame.filename = enemy.names.base + " " + std::to_string(f);
    }
    if (r.kind == ExportKind::sheet) {
      frame.x = layout.x(f);
      frame.y = layout.y(f);
    }
    data.frames.push_back(frame);
  }
  if (r.kind == ExportKind::frames) {
    data.width = data.height = cell;
  } else {
    if (r.output != kStandardOutput) data.image = name_seen_from(r.output, r.data);
    data.width = layout.width();
    data.height = layout.height();
  }
  return data;
}

// The PNG of each frame, names[f]. Each is its own work, so they are compressed on the cores
// at once.
std::string encode_frame_pictures(const Editor& ed, const ExportRequest& r, const Palette8& palette,
                                  int frames, const std::vector<std::string>& names,
                                  std::vector<FileToWrite>& outputs) {
  // Both lists get their full size before the jobs start, so each job touches only its own element
  // and nothing is reallocated meanwhile.
  std::vector<FileToWrite> pictures(frames);
  // Flags are char because vector<bool> packs several into one byte, and jobs setting neighbouring
  // flags would then race.
  std::vector<char> encoded(frames, 0);
  run_in_parallel(frames, 0, [&](size_t f) {
    pictures[f].path = names[f];
    const IndexedImage picture = frame_picture(ed, static_cast<int>(f), r.scale);
    encoded[f] = encode_indexed_png(picture, palette, pictures[f].bytes);
  });
  // Results are examined in frame order after the jobs, so the lowest failing frame is the one
  // reported, whichever job ended first.
  for (int f = 0; f < frames; ++f)
    if (!encoded[f]) return names[f] + ": libpng failed";
  std::move(pictures.begin(), pictures.end(), std::back_inserter(outputs));
  return "";
}

std::string encode_animation(const Editor& ed, const EnemyOnDisk& enemy, const ExportRequest& r,
                             const Palette8& palette, int speed, const std::string& name,
                             std::vector<FileToWrite>& outputs) {
  std::vector<GifFrame> animation;
  if (r.moves) {
    std::vector<IndexedImage> stages;
    const MovingRequest moving{r.behaviour, r.scale, r.stage_width, r.stage_height};
    if (const std::string why = moving_pictures(ed, moving, stages); !why.empty())
      return name + ": " + why;
    for (IndexedImage& stage : stages)
      animation.push_back({std::move(stage), frame_hundredths(speed)});
  } else {
    for (int f : animation_frames(enemy.read.data, r.behaviour))
      animation.push_back({frame_picture(ed, f, r.scale), frame_hundredths(speed)});
  }
  FileToWrite out{name, {}};
  std::string why;
  if (!encode_gif(animation, palette, out.bytes, why)) return name + ": " + why;
  outputs.push_back(std::move(out));
  return "";
}

// The sprite, with everything the enemy file holds in its "kv" text.
std::string encode_sprite(const Editor& ed, const EnemyOnDisk& enemy, const ExportRequest& r,
                          const Palette8& palette, int speed, const std::string& name,
                          std::vector<FileToWrite>& outputs) {
  SheetData data;
  data.enemy = enemy.read.data;
  data.enemy.frame_delay = speed;
  data.value_names = r.value_names;
  data.tag_format = r.tag_format;
  data.title = enemy.names.base;
  FileToWrite out{name, {}};
  const AseSprite sprite = enemy_sprite(ed, data, palette);
  if (const std::string why = aseprite_file_bytes(sprite, out.bytes); !why.empty())
    return name + ": " + why;
  outputs.push_back(std::move(out));
  return "";
}

// Every output's bytes, in the order of `names`; "" or why one could not be made.
std::string encode_outputs(const Editor& ed, const EnemyOnDisk& enemy, const ExportRequest& r,
                           int speed, const std::vector<std::string>& names,
                           std::vector<FileToWrite>& outputs) {
  const Palette8 palette = widened_palette(r.palette);
  const int frames = enemy.last_frame() + 1;
  const SheetLayout layout = sheet_layout(frames, r.columns, r.scale);
  std::string error;
  if (r.kind == ExportKind::sheet) {
    FileToWrite sheet{names[0], {}};
    if (encode_indexed_png(sheet_picture(ed, layout), palette, sheet.bytes))
      outputs.push_back(std::move(sheet));
    else
      error = names[0] + ": libpng failed";
  } else if (r.kind == ExportKind::frames) {
    error = encode_frame_pictures(ed, r, palette, frames, names, outputs);
  } else if (r.kind == ExportKind::aseprite) {
    error = encode_sprite(ed, enemy, r, palette, speed, names[0], outputs);
  } else {
    error = encode_animation(ed, enemy, r, palette, speed, names[0], outputs);
  }
  if (!error.empty() || r.data.empty()) return error;
  const std::string json = sheet_data_json(sheet_data_of(enemy, r, speed, layout, names));
  outputs.push_back({r.data, std::vector<uint8_t>(json.begin(), json.end())});
  return "";
}

}  // namespace

ExportResult export_enemy(const FileServices& disk, const FileIdentity& identity,
                          const ExportRequest& r) {
  const std::string shown = shown_enemy_file(r.enemy);
  const EnemyOnDisk enemy = read_enemy_on_disk(disk, r.enemy);
  if (enemy.unfinished_save == SaveEnd::busy)
    return failed(save_end_line(SaveEnd::busy, enemy.names, shown));
  if (!enemy.ok()) return failed(problem_line(shown, {enemy.failure_line, "", enemy.failure}));
  // What Open would show with a frame left empty is not what the enemy is meant to be.
  if (const std::vector<int> unread = unread_frames(enemy); !unread.empty()) {
    const int f = unread[0];
    return failed(problem_line(shown, {0, image_file_name(f), enemy.images[f].error}));
  }
  if (enemy.last_frame() < 0) return failed(shown + ": the enemy has no frames");
  if (r.kind == ExportKind::gif)
    if (const std::string why = animation_refusal(enemy.read.data, r.behaviour); !why.empty())
      return failed(shown + ": " + why);
  const std::vector<std::string> names = output_names(r, enemy.last_frame() + 1, enemy.names.base);
  if (const std::string why = refusal(names, inputs_of(enemy, r), identity); !why.empty())
    return failed(why);

  auto ed = std::make_unique<Editor>();
  put_enemy(*ed, enemy);
  // The enemy's own speed; a file without the line plays at the speed the editor would save.
  const int speed = enemy.read.speed.value_or(r.speed);
  std::vector<FileToWrite> outputs;
  if (const std::string why = encode_outputs(*ed, enemy, r, speed, names, outputs); !why.empty())
    return failed(why);
  ExportResult result;
  if (left_alone(enemy.unfinished_save))
    result.notice = save_end_line(enemy.unfinished_save, enemy.names, shown);
  const auto to_stream = std::find_if(outputs.begin(), outputs.end(), [](const FileToWrite& o) {
    return o.path == kStandardOutput;
  });
  if (to_stream != outputs.end()) {
    result.standard_output = std::move(to_stream->bytes);
    outputs.erase(to_stream);
  }
  if (const std::string why = write_output_files(disk, outputs); !why.empty()) return failed(why);
  for (const FileToWrite& out : outputs) result.written.push_back(out.path);
  if (r.kind == ExportKind::sheet) {
    const std::string shown_sheet = r.output == kStandardOutput ? "standard output" : r.output;
    const SheetLayout layout = sheet_layout(enemy.last_frame() + 1, r.columns, r.scale);
    if (std::string warning = size_warning(shown_sheet, layout); !warning.empty())
      result.warnings.push_back(std::move(warning));
  }
  return result;
}
