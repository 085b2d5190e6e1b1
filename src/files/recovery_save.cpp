#include "files/recovery_save.h"

#include "files/recovery.h"

namespace {

constexpr const char* kInfoFile = "info.txt";
constexpr const char* kNameKey = "name=";

std::string generation_folder(const RecoveryState& r) {
  return r.folder + "/g" + std::to_string(r.generation);
}

// The info file with its name line replaced.
std::string renamed(const std::string& info, const std::string& name) {
  std::string out;
  size_t start = 0;
  while (start < info.size()) {
    size_t end = info.find('\n', start);
    end = end == std::string::npos ? info.size() : end + 1;
    const std::string line = info.substr(start, end - start);
    out += line.rfind(kNameKey, 0) == 0 ? kNameKey + name + "\n" : line;
    start = end;
  }
  return out;
}

}  // namespace

void rename_recovery_copy(Editor& ed) {
  RecoveryState& r = ed.recovery;
  if (r.root.empty() || !r.copy_present) return;
  r.writer->wait();
  // A generation without its info file was not written to its end; it stays as it is.
  const std::string info_path = generation_folder(r) + "/" + kInfoFile;
  std::vector<uint8_t> info;
  if (read_whole_file(info_path, info) != 0) return;
  const std::string text = renamed({info.begin(), info.end()}, recovery_name(ed.document_name));
  write_whole_file(info_path, {text.begin(), text.end()});
}

void drop_recovery_copy(Editor& ed) {
  RecoveryState& r = ed.recovery;
  if (r.root.empty()) return;
  r.writer->wait();
  for (const std::string& name : subfolders(r.folder))
    if (name.size() > 1 && name[0] == 'g') remove_tree(r.folder + "/" + name);
  r.copy_present = false;
  r.written_changes = ed.history.changes;  // what is saved needs no copy
}
