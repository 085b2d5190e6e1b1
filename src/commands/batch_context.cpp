#include "commands/batch_context.h"

#include <cstdio>
#include <memory>

#include "files/document_name.h"
#include "files/read_limits.h"
#include "files/settings_file.h"
#include "platform/directory.h"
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
  int code = kFileOk;
  for (const std::string& path : tries)
    if ((code = read_palette_file(found.palette, path)) == kFileOk) {
      found.path = path;
      return found;
    }
  if (!option.empty() && (code == kFileTooLarge || code == kOutOfMemory)) {
    found.error = option + ": " + read_failure(code, kTextFileLimit);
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
  // One too long to be read is: the command would run on settings that are not the user's.
  int refused = 0;
  read_settings(*ed, system_file_services(), [&refused](int code) {
    if (refused == 0 && (code == kFileTooLarge || code == kOutOfMemory)) refused = code;
  });
  EditorSettings settings;
  if (refused != 0) {
    // The settings file failed before it named the list, or the list failed.
    const std::string file = ed->name_list_file.empty() ? kSettingsFile : ed->name_list_file;
    settings.error = file + ": " + read_failure(refused, kTextFileLimit);
  }
  settings.speed = ed->st.frame_delay;
  for (int i = 1; i <= ed->st.name_list_count && i <= kNamedValueCount; ++i)
    settings.value_names[i - 1] = ed->data.name_list[i];
  for (const std::string& file : {std::string(kSettingsFile), ed->name_list_file})
    if (!file.empty() && file_exists(file)) settings.files.push_back(file);
  return settings;
}

int report_failure(const std::string& why, int status) {
  std::fprintf(stderr, "dabwick: %s\n", why.c_str());
  return status;
}
