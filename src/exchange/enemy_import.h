// Imports of an enemy from pictures: a sheet of 100 x 100 cells (or the cells its JSON names),
// one picture a frame, or an Aseprite sprite become frames 0.. of a new enemy, with the boxes,
// behaviours, named values and speed of the JSON or the sprite when there is one. The enemy is
// written by the editor's own save; an existing enemy is replaced only when asked, and never one of
// the files read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/editor.h"
#include "exchange/exchange.h"
#include "exchange/picture_indices.h"
#include "files/file_services.h"
#include "platform/png_image.h"

enum class ImportSource { sheet, frames, aseprite };

struct ImportRequest {
  ImportSource source = ImportSource::sheet;
  std::string input;   // the sheet, the sprite, or the per-frame name with "{frame}"
  std::string data;    // the JSON, "" for none
  std::string enemy;   // the enemy to write, named as Save As takes it
  bool force = false;  // an existing enemy may be replaced
  int scale = 0;       // picture pixels across a frame pixel, 1..8; 0: the JSON's, else 1
  Palette palette;     // the enemy's colours, 6-bit
  std::vector<std::string> other_inputs;  // files read besides the pictures (the palette file)
  int speed = 5;                          // the speed when no JSON gives one
  bool from_standard_input = false;       // the sheet or sprite is standard_input, read from the
  std::vector<uint8_t> standard_input;    // standard input (`input` then names it in messages)
};

struct ImportResult {
  std::string error;                  // "" when it worked
  std::vector<std::string> written;   // the enemy file, then its frame images
  std::vector<std::string> warnings;  // what may not be as meant, though the import worked
};

ImportResult import_enemy(const FileServices& disk, const FileIdentity& identity,
                          const ImportRequest& request);
