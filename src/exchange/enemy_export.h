// Exports of an enemy: a sheet of its frames (with its JSON), one picture a frame, an animated
// GIF of a behaviour, or an Aseprite sprite (aseprite_enemy.h). The enemy is read as Open reads it;
// every output is written as saving writes a file, and none may be one of the files read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/editor.h"
#include "exchange/exchange.h"
#include "exchange/sheet_tags.h"
#include "files/enemy_file_format.h"
#include "files/file_services.h"

enum class ExportKind { sheet, frames, gif, aseprite };

struct ExportRequest {
  std::string enemy;  // the enemy, named as Open takes it
  ExportKind kind = ExportKind::sheet;
  std::string output;  // the sheet, the GIF, the sprite, or the per-frame name with "{frame}";
                       // "-" (not for frames): the standard output
  std::string data;    // the JSON of a sheet or of the frames, "" for none
  int columns = 0;     // sheet cells across, 0 for rows within kDefaultSheetWidth
  int behaviour = 0;   // the behaviour a GIF plays, 0 for frames 0..F in turn
  int scale = 1;       // picture pixels across a frame pixel, 1..8
  Palette palette;     // the enemy's colours, 6-bit
  std::vector<std::string> other_inputs;  // files read besides the enemy (the palette file)
  std::array<std::string, kNamedValueCount> value_names{};  // from the name list, "" for none
  int speed = 5;                // the speed when the enemy file has no speed line
  std::string filename_format;  // the JSON's frame names ({title}, {frame}...), "" for the usual
  bool json_hash = false;       // the JSON's frames as an object by name, not a list
  std::string tag_format = kDefaultTagFormat;  // the names of tags, animations and slices
  bool moves = false;  // the GIF shows the behaviour as the game moves it, on a stage
  int stage_width = 0, stage_height = 0;  // that stage, 0 x 0 for the smallest that holds a pass
};

// The name that stands for the standard output.
constexpr const char* kStandardOutput = "-";

struct ExportResult {
  std::string error;                     // "" when it worked
  std::vector<std::string> written;      // the files written, in order
  std::vector<uint8_t> standard_output;  // the output named "-", for the caller to write
  std::vector<std::string> warnings;     // what may not be as meant, though the export worked
  // The enemy was read as it stands beside a lock file or a save record of someone else's
  // (save_journal.h, save_end_line); "" for none.
  std::string notice;
};

ExportResult export_enemy(const FileServices& disk, const FileIdentity& identity,
                          const ExportRequest& request);
