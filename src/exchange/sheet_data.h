// The JSON beside an exported sheet or set of frames, in the json-array layout that sprite
// tools read: "frames" (where each frame lies and how long it shows), "animations" (each
// behaviour's frames by name, as pixi.js reads them), "meta" (the program, the picture, its size
// and scale, the behaviours that play a run of frames as frame tags, and the four boxes as
// slices keyed where a box starts, changes or ends) and "kv" with what only a KV enemy has (the
// frame lines, the behaviours, the named values and the speed). sheet_writer.cpp writes it;
// sheet_reader.cpp reads it back, and the same layout, the json-hash one or Phaser 3's
// multi-atlas one written by other tools, with packers' trimmed and rotated frames, where "kv"
// and the slices may be missing. Tag and slice names and runs: sheet_tags.h.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "exchange/sheet_tags.h"
#include "files/enemy_file_format.h"

struct SheetFrame {
  std::string filename;
  int x = 0, y = 0, w = 0, h = 0;  // where the frame lies in its picture, in picture pixels
  int duration = 0;                // milliseconds
  bool has_duration = false;       // read: the entry gave its duration
  // Read, as packers write them: the picture lies turned a quarter clockwise (w x h stay the
  // upright size; it covers h x w of the sheet); trimmed to w x h, whose top left corner lies
  // at offset_x, offset_y of the source_w x source_h picture it was cut from.
  bool rotated = false, trimmed = false;
  int offset_x = 0, offset_y = 0, source_w = 0, source_h = 0;
};

struct SheetData {
  std::vector<SheetFrame> frames;
  std::string image;          // meta.image: the sheet's file, "" for none
  int width = 0, height = 0;  // meta.size: the picture's size
  int scale = 1;              // meta.scale: picture pixels across a frame pixel, 1..8
  // frames[f]: the frame line (rect, enemy pixels) and the boxes of frame f; behaviours, named
  // values and frame_delay as the enemy has them. Box corners are those of the enemy file.
  EnemyFileData enemy;
  std::array<std::string, kNamedValueCount> value_names{};  // "" where the name list has none
  bool has_kv = false;                                      // read: the "kv" object was there
  bool has_frame_delay = false;  // read: the speed came from "kv" or from the frames' durations
  bool hash = false;  // to write as the json-hash layout: the frames as members named by filename
  // "kv" lists each frame's boxes too (as an Aseprite sprite keeps it); read: it did.
  bool kv_boxes = false;
  // To write: the names of tags, animations and slices (sheet_tags.h), and the title in them.
  std::string tag_format = kDefaultTagFormat;
  std::string title;
  // Read: each slice key held only on its own frame, as this program wrote them before the
  // keys followed the keyframe rule (a key holds until the next).
  bool keys_per_frame = false;
  std::string numbered_by_names;  // read: why the frames were put in the order of their names
};

// meta.app of the files this program wrote while slice keys held on their own frame only.
constexpr const char* kOldApp = "Dabwick";

// The JSON text (UTF-8; enemy texts taken as Latin-1 characters, byte for byte).
std::string sheet_data_json(const SheetData& data);

// Reads a JSON of this layout, or Phaser 3's multi-atlas one (its frames in "textures"). Every
// number is checked against what an enemy may hold; false with the place and the reason
// ("kv.behaviours[2].steps[0].frame is not a whole number -1..41") for anything else.
bool read_sheet_data(const std::string& text, SheetData& data, std::string& error);

// The passes of 1/70 s that a frame shown for `ms` milliseconds lasts: 7 ms / 100 rounded
// (halves to even), at least one.
int speed_of_duration(int ms);

// {"kv": ...} alone, with each frame's boxes (corners and value) under "kv.boxes": what an
// Aseprite sprite keeps of the enemy beside its pictures, tags and slices.
std::string enemy_kv_json(const SheetData& data);
// Reads such a text into `data` (whose enemy.frames are sized first): absent when the text is
// not JSON with "kv" (some other user data), refused with the place and reason as
// read_sheet_data gives them.
enum class KvRead { read, absent, refused };
KvRead read_enemy_kv(const std::string& text, SheetData& data, std::string& error);
