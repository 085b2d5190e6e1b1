// The write-then-rename replacement of a document's files.
#include "files/file_replacement.h"

#include <optional>

namespace {

struct PendingFile {
  const FileToWrite* file = nullptr;
  std::string temp_path;
  bool existed = false;
  std::optional<std::vector<uint8_t>> old_bytes;  // what the target held, to undo a replacement
};

std::string failure(const std::string& what, const std::string& path, int code) {
  return "could not " + what + " " + path + " (error " + std::to_string(code) + ")";
}

void remove_temps(const FileServices& disk, const std::vector<PendingFile>& pending, size_t from) {
  for (size_t i = from; i < pending.size(); ++i)
    if (!pending[i].temp_path.empty()) disk.remove_file(pending[i].temp_path);
}

// Puts back the targets replaced before a rename failed: the old contents where there were
// some, no file where there was none.
void undo_replacements(const FileServices& disk, const std::vector<PendingFile>& pending,
                       size_t count) {
  for (size_t i = count; i-- > 0;) {
    const std::string& path = pending[i].file->path;
    if (!pending[i].existed) {
      disk.remove_file(path);
      continue;
    }
    if (!pending[i].old_bytes) continue;  // unreadable before: nothing to put back
    std::string temp;
    if (disk.write_temp(path, *pending[i].old_bytes, temp) == 0) {
      if (disk.commit(temp, path) != 0) disk.remove_file(temp);
    } else if (!temp.empty()) {
      disk.remove_file(temp);
    }
  }
}

}  // namespace

ReplacementResult replace_files(const FileServices& disk, const std::vector<FileToWrite>& files,
                                const std::vector<std::string>& stale) {
  std::vector<PendingFile> pending(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    pending[i].file = &files[i];
    if (disk.directory_exists(files[i].path)) {
      remove_temps(disk, pending, 0);
      return {false, "a folder stands where " + files[i].path + " belongs"};
    }
    const int code = disk.write_temp(files[i].path, files[i].bytes, pending[i].temp_path);
    if (code != 0) {
      remove_temps(disk, pending, 0);
      return {false, failure("write", files[i].path, code)};
    }
  }
  for (PendingFile& p : pending) {
    p.existed = disk.file_exists(p.file->path);
    std::vector<uint8_t> old;
    if (p.existed && disk.read_file(p.file->path, old) == 0) p.old_bytes = std::move(old);
  }
  for (size_t i = 0; i < pending.size(); ++i) {
    const int code = disk.commit(pending[i].temp_path, pending[i].file->path);
    if (code != 0) {
      undo_replacements(disk, pending, i);
      remove_temps(disk, pending, i);
      return {false, failure("replace", pending[i].file->path, code)};
    }
  }
  for (const std::string& path : stale)
    if (disk.file_exists(path)) disk.remove_file(path);
  return {};
}
