// Reading the settings and the name list at start-up, and rewriting the settings file.
#include "files/settings_file.h"

#include <algorithm>
#include <optional>

#include "files/items.h"
#include "files/read_limits.h"
#include "platform/directory.h"

namespace {

constexpr int kTypeMismatch = 13;

// A text file opened for reading items, the way start-up reads it: a file that did not open
// answers every read with a bad file number, and a read past its end is an error of its own.
struct InputFile {
  bool open = false;
  std::vector<uint8_t> bytes;
  ItemReader items{bytes};
  const std::function<void(int)>& report;

  InputFile(const FileServices& disk, const std::string& path,
            const std::function<void(int)>& report_to)
      : report(report_to) {
    const int code = read_file_bounded(disk, path, kTextFileLimit, bytes);
    open = code == 0;
    if (!open) report(code);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  std::optional<std::string> text() {
    if (!open) return fail(kBadFileNumber);
    auto item = items.text();
    if (!item) return fail(kInputPastEnd);
    return item;
  }

  std::optional<double> number() {
    if (!open) return fail(kBadFileNumber);
    if (items.at_end()) return fail(kInputPastEnd);
    auto item = items.number();
    if (!item) return fail(kTypeMismatch);
    return item;
  }

  std::nullopt_t fail(int code) {
    report(code);
    return std::nullopt;
  }
};

// The settings hold small whole numbers; a wild value is bounded before it becomes one.
int whole_number(double value, int lo, int hi) {
  return round_even(std::clamp(value, double(lo), double(hi)));
}

}  // namespace

void read_settings(Editor& ed, const FileServices& disk, const std::function<void(int)>& report) {
  {
    InputFile settings(disk, kSettingsFile, report);
    if (auto name = settings.text()) ed.name_list_file = *name;
    if (auto delay = settings.number()) ed.st.frame_delay = whole_number(*delay, -32768, 32767);
  }
  InputFile names(disk, ed.name_list_file, report);
  const auto count = names.number();
  if (!count) return;
  // name_list has room for ten names; a longer list is cut at ten.
  ed.st.name_list_count = whole_number(*count, 0, kMaxNames);
  for (int i = 1; i <= ed.st.name_list_count; ++i)
    if (auto name = names.text()) ed.data.name_list[i] = *name;
}

std::vector<uint8_t> settings_file_bytes(const std::string& name_list_file, int frame_delay) {
  std::vector<uint8_t> out;
  append_text(out, name_list_file);
  append_line_end(out);
  append_text(out, number_item(frame_delay));
  append_line_end(out);
  return out;
}

int store_settings_file(Editor& ed, const FileServices& disk) {
  std::string temp;
  const auto bytes = settings_file_bytes(ed.name_list_file, ed.st.frame_delay);
  // The file read at start-up, wherever the file browser has gone since.
  const std::string path = ed.settings_path.empty() ? kSettingsFile : ed.settings_path;
  int code = write_synced_temp(disk, path, bytes, temp);
  if (code == 0) code = commit_lasting(disk, temp, path);
  if (code != 0 && !temp.empty()) disk.remove_file(temp);
  return code;
}

void write_settings_file(Editor& ed) {
  // A settings file that cannot be written is no reason to end the editor and lose the
  // document: the new speed holds for this run and the old file stays whole.
  store_settings_file(ed, system_file_services());
  forget_listing(ed.search);
}
