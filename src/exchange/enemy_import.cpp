#include "exchange/enemy_import.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "exchange/aseprite_enemy.h"
#include "exchange/enemy_pictures.h"
#include "exchange/picture_indices.h"
#include "exchange/sheet_data.h"
#include "files/document_name.h"
#include "files/enemy_file.h"
#include "files/enemy_file_format.h"
#include "files/read_limits.h"

namespace {

// 42 frames at scale 8 fit many times over; beyond this a picture is not a sheet of an enemy.
constexpr size_t kMaxPicturePixels = size_t{1} << 25;

ImportResult failed(const std::string& why) {
  ImportResult result;
  result.error = why;
  return result;
}

std::string host_style(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool missing(int code) { return code == kFileNotFound || code == kPathNotFound; }

// The indices that pictures' pixels were matched to by colour, by picture.
using MatchedIndices = std::vector<std::pair<std::string, std::array<bool, 256>>>;

std::string decoded_picture(const std::vector<uint8_t>& bytes, const std::string& path,
                            const Palette& palette, IndexedImage& image, MatchedIndices& matched) {
  PngPicture picture;
  std::string why;
  if (!decode_png(bytes, kMaxPicturePixels, picture, why)) return path + ": " + why;
  matched.push_back({path, {}});
  image = picture_indices(picture, palette, &matched.back().second);
  return "";
}

// A PNG file as palette indices; "" or why not. `code` tells a missing file from other failures.
std::string read_picture(const FileServices& disk, const std::string& path, const Palette& palette,
                         IndexedImage& image, MatchedIndices& matched, int& code) {
  std::vector<uint8_t> bytes;
  code = read_file_bounded(disk, path, kPictureFileLimit, bytes);
  if (code != 0) return path + ": " + read_failure(code, kPictureFileLimit);
  return decoded_picture(bytes, path, palette, image, matched);
}

std::string cell_text(int scale) {
  const std::string side = std::to_string(100 * scale);
  return side + " x " + side;
}

// The identities of the outputs, each found once: an identity, and the first output with it.
struct OutputIdentities {
  const std::vector<std::string>& names;
  std::unordered_map<std::string, size_t> first;
};

OutputIdentities identities_of(const std::vector<std::string>& outputs,
                               const FileIdentity& identity) {
  OutputIdentities ids{outputs, {}};
  for (size_t o = 0; o < outputs.size(); ++o) ids.first.emplace(identity(outputs[o], true), o);
  return ids;
}

// An import never writes over what it reads: "" or the first output that would.
std::string replaced_input(const OutputIdentities& outputs, const std::vector<std::string>& inputs,
                           const FileIdentity& identity) {
  size_t output = SIZE_MAX;
  const std::string* input = nullptr;
  for (const std::string& in : inputs) {
    const auto found = outputs.first.find(identity(in, false));
    if (found != outputs.first.end() && found->second < output) {
      output = found->second;
      input = &in;
    }
  }
  if (input == nullptr) return "";
  return host_style(outputs.names[output]) + ": would replace " + *input +
         ", which the import reads";
}

struct Cells {
  std::vector<std::vector<uint8_t>> frames;  // 100 x 100 indices each
  std::vector<std::string> inputs;           // the pictures read
  MatchedIndices matched;                    // of each picture read
};

// A frame of a JSON in messages: its place and its name, frames[3] ("bat 3").
std::string frame_label(const SheetData& data, size_t f) {
  std::string label = "frames[" + std::to_string(f) + "]";
  if (!data.frames[f].filename.empty()) label += " (\"" + data.frames[f].filename + "\")";
  return label;
}

// What keeps a frame of the JSON from being a cell of the enemy: "" or why, naming the frame.
// An untrimmed frame is a whole cell; a trimmed one came from a picture (sourceSize) that a
// cell holds; either lies inside the sheet, turned or not.
std::string frame_refusal(const SheetData& data, size_t f, int scale, const IndexedImage& sheet) {
  const SheetFrame& frame = data.frames[f];
  const int cell = 100 * scale;
  const std::string label = frame_label(data, f);
  const std::string size = std::to_string(frame.w) + " x " + std::to_string(frame.h);
  if (frame.trimmed && (frame.source_w > cell || frame.source_h > cell))
    return label + " is trimmed from a picture of " + std::to_string(frame.source_w) + " x " +
           std::to_string(frame.source_h) + " (its sourceSize), larger than a " + cell_text(scale) +
           " cell";
  if (!frame.trimmed && (frame.w != cell || frame.h != cell))
    return label + " is " + size + ", not a " + cell_text(scale) + " cell (nor trimmed from one)";
  const int across = frame.rotated ? frame.h : frame.w, down = frame.rotated ? frame.w : frame.h;
  if (frame.x + across > sheet.width || frame.y + down > sheet.height)
    return label + (frame.rotated ? ", rotated, covers " : " covers ") + std::to_string(across) +
           " x " + std::to_string(down) + " pixels at " + std::to_string(frame.x) + ", " +
           std::to_string(frame.y) + ", beyond the " + std::to_string(sheet.width) + " x " +
           std::to_string(sheet.height) + " sheet";
  return "";
}

// The 100 x 100 frame pixels of a JSON's frame, each the picture pixel at the top-left of its
// scale x scale square: a trimmed frame at its offset in an empty cell; a rotated one (a
// quarter turn clockwise in the sheet, as packers turn them) turned back upright.
std::vector<uint8_t> cell_of_frame(const IndexedImage& sheet, const SheetFrame& frame, int scale) {
  if (!frame.trimmed && !frame.rotated) return cell_of_picture(sheet, frame.x, frame.y, scale);
  std::vector<uint8_t> cell(100 * 100, 0);
  for (int row = 0; row < 100; ++row)
    for (int column = 0; column < 100; ++column) {
      const int u = column * scale - frame.offset_x, v = row * scale - frame.offset_y;
      if (u < 0 || v < 0 || u >= frame.w || v >= frame.h) continue;
      const int x = frame.rotated ? frame.x + frame.h - 1 - v : frame.x + u;
      const int y = frame.rotated ? frame.y + u : frame.y + v;
      cell[row * 100 + column] = sheet.pixels[static_cast<size_t>(y) * sheet.width + x];
    }
  return cell;
}

// The cells of a sheet: the JSON's frames, or every whole cell in reading order.
std::string sheet_cells(const FileServices& disk, const ImportRequest& r, const SheetData* data,
                        int scale, Cells& cells) {
  IndexedImage sheet;
  int code = 0;
  if (std::string why =
          r.from_standard_input
              ? decoded_picture(r.standard_input, r.input, r.palette, sheet, cells.matched)
              : read_picture(disk, r.input, r.palette, sheet, cells.matched, code);
      !why.empty())
    return why;
  cells.inputs.push_back(r.input);
  const int cell = 100 * scale;
  if (data != nullptr) {
    for (size_t f = 0; f < data->frames.size(); ++f) {
      if (std::string why = frame_refusal(*data, f, scale, sheet); !why.empty())
        return r.data + ": " + why;
      cells.frames.push_back(cell_of_frame(sheet, data->frames[f], scale));
    }
    return "";
  }
  if (sheet.width % cell != 0 || sheet.height % cell != 0)
    return r.input + ": " + std::to_string(sheet.width) + " x " + std::to_string(sheet.height) +
           " pixels is not a whole number of " + cell_text(scale) + " cells";
  for (int y = 0; y < sheet.height; y += cell)
    for (int x = 0; x < sheet.width; x += cell)
      cells.frames.push_back(cell_of_picture(sheet, x, y, scale));
  return "";
}

// The frames of an Aseprite sprite, and what it says of the enemy in `data`.
std::string sprite_cells(const FileServices& disk, const ImportRequest& r, SheetData& data,
                         Cells& cells) {
  std::vector<uint8_t> bytes;
  if (!r.from_standard_input)
    if (const int code = read_file_bounded(disk, r.input, kPictureFileLimit, bytes); code != 0)
      return r.input + ": " + read_failure(code, kPictureFileLimit);
  AseSprite sprite;
  std::string why;
  if (!read_aseprite(r.from_standard_input ? r.standard_input : bytes, AseReadLimits{}, sprite,
                     why))
    return r.input + ": " + why;
  SpriteEnemy enemy;
  if (why = sprite_enemy(sprite, r.palette, enemy); !why.empty()) return r.input + ": " + why;
  data = std::move(enemy.data);
  cells.frames = std::move(enemy.cells);
  cells.inputs.push_back(r.input);
  cells.matched.push_back({r.input, enemy.matched});
  return "";
}

// One picture a frame: as many as the JSON lists, else frames 0.. up to the first missing one.
// Each is checked against the outputs before it is read.
std::string frame_cells(const FileServices& disk, const ImportRequest& r, const SheetData* data,
                        int scale, const OutputIdentities& outputs, const FileIdentity& identity,
                        Cells& cells) {
  const int listed = data != nullptr ? static_cast<int>(data->frames.size()) : -1;
  for (int f = 0; listed < 0 ? f <= kFrameCount : f < listed; ++f) {
    const std::string path = frame_file_name(r.input, f, document_names(r.enemy).base);
    if (std::string why = replaced_input(outputs, {path}, identity); !why.empty()) return why;
    IndexedImage picture;
    int code = 0;
    const std::string why = read_picture(disk, path, r.palette, picture, cells.matched, code);
    // Without a JSON the frames run up to the first picture that is not there.
    if (listed < 0 && missing(code)) {
      if (f == 0) return path + ": not there";
      break;
    }
    if (f == kFrameCount) return path + ": an enemy has at most 42 frames";
    if (!why.empty()) return why;
    if (picture.width != 100 * scale || picture.height != 100 * scale)
      return path + ": " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
             " pixels, not " + cell_text(scale);
    cells.inputs.push_back(path);
    cells.frames.push_back(cell_of_picture(picture, 0, 0, scale));
  }
  return "";
}

bool painted(const std::vector<uint8_t>& cell) {
  return std::any_of(cell.begin(), cell.end(), [](uint8_t p) { return p != 0; });
}

// The game takes an enemy's frames up to the first empty one. Cells after the last painted one
// of a sheet without a JSON are the sheet's spare room; any other empty cell would cut frames.
// The file that lists the frames and says what else the enemy has: the JSON, else the picture
// or sprite.
const std::string& data_source(const ImportRequest& r) { return r.data.empty() ? r.input : r.data; }

std::string check_cells(const ImportRequest& r, bool listed, Cells& cells) {
  const std::string source = listed ? data_source(r) : r.input;
  if (!listed)
    while (!cells.frames.empty() && !painted(cells.frames.back())) cells.frames.pop_back();
  if (cells.frames.empty()) return source + ": no frame holds a pixel";
  if (cells.frames.size() > kFrameCount)
    return source + ": " + std::to_string(cells.frames.size()) + " frames; an enemy has at most 42";
  for (size_t f = 0; f < cells.frames.size(); ++f)
    if (!painted(cells.frames[f]))
      return source + ": frame " + std::to_string(f) +
             " is empty, and the enemy would end before it";
  return "";
}

// A text that the enemy file cannot keep as it is (one with a line end, or with a comma or a
// leading blank and a quote) would come back changed.
std::string storable(const ImportRequest& r, const EnemyFileData& data) {
  const EnemyFileRead back = read_enemy_file(enemy_file_bytes(data));
  for (size_t b = 0; b < data.behaviours.size(); ++b) {
    const BehaviourRecord& want = data.behaviours[b];
    const bool same = back.ok && back.data.behaviours.size() == data.behaviours.size() &&
                      back.data.behaviours[b].text_a == want.text_a &&
                      back.data.behaviours[b].text_b == want.text_b;
    if (!same)
      return data_source(r) + ": the texts of kv.behaviours[" + std::to_string(b) +
             "] cannot be kept in an enemy file as they are";
  }
  return "";
}

std::vector<std::string> outputs_of(const DocumentNames& names) {
  std::vector<std::string> outputs = {names.enemy_file()};
  for (int f = 0; f < kFrameCount; ++f) outputs.push_back(frame_image_path(names, f));
  return outputs;
}

// The whole cell as the image loading stamps: a 100 x 100 block at (0, 0), transparent.
FrameImageRead whole_cell_image(const std::vector<uint8_t>& cell) {
  FrameImageRead image;
  image.ok = true;
  image.block.resize(4 + cell.size());
  image.block[0] = (100 * 8) & 0xFF;  // u16 width x 8, u16 height
  image.block[1] = (100 * 8) >> 8;
  image.block[2] = 100;
  std::copy(cell.begin(), cell.end(), image.block.begin() + 4);
  return image;
}

// The warnings of an import that works: pictures that look unmeant for a sprite (no empty
// pixel), colours that the palette holds more than once, durations the enemy cannot keep.
std::string list_text(const std::vector<int>& numbers) {
  std::string text;
  for (size_t i = 0; i < numbers.size(); ++i)
    text += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + std::to_string(numbers[i]);
  return text;
}

void warn_fully_painted(const ImportRequest& r, const Cells& cells,
                        std::vector<std::string>& warnings) {
  for (size_t f = 0; f < cells.frames.size(); ++f) {
    const std::vector<uint8_t>& cell = cells.frames[f];
    if (std::find(cell.begin(), cell.end(), 0) != cell.end()) continue;
    const std::string& source = r.source == ImportSource::frames ? cells.inputs[f] : r.input;
    warnings.push_back(source + ": every pixel of frame " + std::to_string(f) +
                       " is painted: was the background left in?");
  }
}

void warn_shared_colours(const Palette& palette, const Cells& cells,
                         std::vector<std::string>& warnings) {
  std::array<bool, 256> told{};
  for (const auto& [path, taken] : cells.matched)
    for (int i = 1; i < 256; ++i) {
      if (!taken[i] || told[i]) continue;
      const Rgb6& c = palette.entries[i];
      int sharing = 0;
      for (int j = 1; j < 256; ++j) {
        const Rgb6& o = palette.entries[j];
        sharing += o.r == c.r && o.g == c.g && o.b == c.b;
      }
      if (sharing < 2) continue;
      told[i] = true;
      warnings.push_back(path + ": pixels match a colour that " + std::to_string(sharing) +
                         " palette entries share; index " + std::to_string(i) + " was taken");
    }
}

void warn_durations(const ImportRequest& r, const SheetData& data, int frame_delay,
                    std::vector<std::string>& warnings) {
  const int kept = frame_milliseconds(frame_delay);
  std::vector<int> lost;
  for (size_t f = 0; f < data.frames.size(); ++f)
    if (data.frames[f].has_duration && data.frames[f].duration != kept)
      lost.push_back(static_cast<int>(f));
  if (lost.empty()) return;
  const bool one = lost.size() == 1;
  warnings.push_back(data_source(r) +
                     (one ? ": the duration of frame " : ": the durations of frames ") +
                     list_text(lost) + (one ? " is" : " are") +
                     " not kept: an enemy shows every frame for one time, " + std::to_string(kept) +
                     " ms at speed " + std::to_string(frame_delay));
}

}  // namespace

ImportResult import_enemy(const FileServices& disk, const FileIdentity& identity,
                          const ImportRequest& r) {
  const DocumentNames names = document_names(r.enemy);
  if (!names.ok()) return failed(r.enemy + ": " + names.refusal);
  const std::string enemy_file = host_style(names.enemy_file());
  const std::vector<std::string> outputs = outputs_of(names);
  const OutputIdentities output_ids = identities_of(outputs, identity);
  // The files named on the command line are checked before anything is read, the pictures a
  // per-frame name leads to as they are found.
  std::vector<std::string> named = r.other_inputs;
  if (r.source != ImportSource::frames && !r.from_standard_input) named.push_back(r.input);
  if (!r.data.empty()) named.push_back(r.data);
  if (std::string why = replaced_input(output_ids, named, identity); !why.empty())
    return failed(why);

  SheetData data;
  const bool listed = !r.data.empty() || r.source == ImportSource::aseprite;
  if (!r.data.empty()) {
    std::vector<uint8_t> bytes;
    if (const int code = read_file_bounded(disk, r.data, kSheetDataFileLimit, bytes); code != 0)
      return failed(r.data + ": " + read_failure(code, kSheetDataFileLimit));
    std::string why;
    if (!read_sheet_data(std::string(bytes.begin(), bytes.end()), data, why))
      return failed(r.data + ": " + why);
  }
  const int scale = r.scale > 0 ? r.scale : listed ? data.scale : 1;
  Cells cells;
  const std::string read_error =
      r.source == ImportSource::aseprite ? sprite_cells(disk, r, data, cells)
      : r.source == ImportSource::sheet
          ? sheet_cells(disk, r, listed ? &data : nullptr, scale, cells)
          : frame_cells(disk, r, listed ? &data : nullptr, scale, output_ids, identity, cells);
  if (!read_error.empty()) return failed(read_error);
  for (const std::string& out : outputs)
    if (disk.special_file(out)) return failed(host_style(out) + ": not a regular file");
  if (!r.force)
    for (const std::string& out : outputs)
      if (disk.file_exists(out))
        return failed(host_style(out) + ": exists; --force replaces the enemy");

  if (std::string why = check_cells(r, listed, cells); !why.empty()) return failed(why);
  EnemyFileData enemy = listed ? data.enemy : EnemyFileData{};
  enemy.frames.resize(cells.frames.size());
  // Each cell is stamped whole; saving finds the frame lines afresh from the pixels.
  for (SavedFrame& frame : enemy.frames) frame.rect = {0, 0, 100, 100};
  if (std::string why = storable(r, enemy); !why.empty()) return failed(why);

  std::vector<FrameImageRead> images;
  for (const auto& cell : cells.frames) images.push_back(whole_cell_image(cell));
  const int frame_delay = listed && data.has_frame_delay ? enemy.frame_delay : r.speed;
  if (const FileResult saved = save_enemy(disk, r.enemy, enemy, images, frame_delay); !saved.ok)
    return failed(enemy_file + ": could not be saved: " + host_style(saved.message));
  ImportResult result;
  if (!data.numbered_by_names.empty())
    result.warnings.push_back(r.data + ": " + data.numbered_by_names);
  warn_fully_painted(r, cells, result.warnings);
  warn_shared_colours(r.palette, cells, result.warnings);
  if (listed) warn_durations(r, data, frame_delay, result.warnings);
  result.written.push_back(enemy_file);
  for (size_t f = 0; f < cells.frames.size(); ++f)
    result.written.push_back(host_style(frame_image_path(names, static_cast<int>(f))));
  return result;
}
