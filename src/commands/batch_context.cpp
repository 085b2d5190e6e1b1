#include "commands/batch_context.h"

#include <cstdio>
#include <memory>

#include "files/document_name.h"
#include "files/settings_file.h"
#include "shell/startup.h"

FoundPalette find_palette(const std::string& option, const std::string& enemy) {
  FoundPalette found;
  std::vector<std::string> tries;
  if (!option.empty()) {
    tries.push_back(option);
  } else {
    const DocumentNames names = document_names(enemy);
    if (names.ok() && !names.folder.empty()) tries.push_back(names.folder + kPaletteFile);
    tries.push_back(kPaletteFile);
  }
  for (const std::string& path : tries)
    if (read_palette_file(found.palette, path) == kFileOk) {
      found.path = path;
      return found;
    }
  found.error = !option.empty()
                    ? option + ": could not be read as a palette"
                    : std::string("no palette: ") + kPaletteFile +
                          " is neither beside the enemy nor here (--palette FILE names one)";
  return found;
}

EditorSettings read_editor_settings() {
  auto ed = std::make_unique<Editor>();
  // A missing or short file is no reason to stop a conversion: its values stay as they were.
  read_settings(*ed, system_file_services(), [](int) {});
  EditorSettings settings;
  settings.speed = ed->st.frame_delay;
  for (int i = 1; i <= ed->st.name_list_count && i <= kNamedValueCount; ++i)
    settings.value_names[i - 1] = ed->data.name_list[i];
  return settings;
}

int report_failure(const std::string& why, int status) {
  std::fprintf(stderr, "dabwick: %s\n", why.c_str());
  return status;
}
