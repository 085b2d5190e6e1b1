// What a document's name means on disk. The name is typed the DOS way ("SUB\BAT", "BAT.KVE",
// "C:\GAMES\BAT"): its folder part is where the enemy file and the frame folder go, side by
// side; its last component without the extension is the enemy's base name, which names both.
#pragma once

#include <string>

struct DocumentNames {
  std::string folder;   // "" for the current folder, else ending in "\" ("SUB\", "\GAMES\")
  std::string base;     // the last component up to its first "."
  std::string last;     // the last component as typed
  std::string refusal;  // why the name names no enemy ("" when it does)
  bool ok() const { return refusal.empty(); }
  std::string document_name() const { return folder + base; }        // what the document is called
  std::string enemy_file() const { return folder + base + ".kve"; }  // written by Save
  std::string frame_folder() const { return folder + base; }
};

// Splits and tidies `typed`: "." components go, ".." takes the component before it (at the top
// of a relative name it stays, at the root it goes). A name whose last component is empty, "."
// or ".." ("BAT\", "\", "C:\", "SUB\..") or whose base is empty (".KVE") is refused.
DocumentNames document_names(const std::string& typed);

// The enemy file Open reads: the last component as typed when it has a ".", else with ".kve".
std::string enemy_file_to_open(const DocumentNames& names);

// base\a<f>.spr in the frame folder.
std::string frame_image_path(const DocumentNames& names, int frame);
