// The folder a start from the desktop works in. The desktop starts the editor in the home
// folder, which holds no palette or settings; such a start works in a folder of its own, made
// on first use from the data installed with the program.
#pragma once

#include <string>
#include <vector>

struct WorkFolder {
  std::string path;     // absolute
  std::string shown;    // the same for a message: "~/..." when it lies in the home folder
  bool made = false;    // made by this call (the first start from the desktop)
  std::string failure;  // why there is none; empty when it is ready
};

// The installed data folder (share/dabwick) as seen from this program's own folder, whether it
// is the program in bin/ or the window program in libexec/dabwick/; "" when there is none.
std::string installed_data_folder();
// $XDG_DATA_HOME/dabwick/enemies (else ~/.local/share/dabwick/enemies), made when missing, with
// each of `files` that is not there copied into it from `data_folder` (an existing name, even a
// link, is left as it is).
WorkFolder prepare_work_folder(const std::string& data_folder,
                               const std::vector<std::string>& files);
