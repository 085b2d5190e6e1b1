// The write-then-rename replacement of a document's files.
#include "files/file_replacement.h"

#include <optional>

#include "files/save_journal.h"
#include "platform/directory.h"

namespace {

struct PendingFile {
  const FileToWrite* file = nullptr;
  std::string temp_path;
  bool existed = false;
  std::optional<std::vector<uint8_t>> old_bytes;  // what the target held, to undo a replacement
};

// The reasons are shown on the second line of a small message box, where about seventeen
// characters fit: they name the file by its last part, as the user knows it, and say plainly
// what stopped the save.
std::string file_name(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string failure(const std::string& what, const std::string& path, int code) {
  if (code == kDiskFull) return "the disk is full";
  return "could not " + what + " " + file_name(path);
}

ReplacementResult failed(const std::string& why, const std::string& path, int code) {
  return {false, why, path, code};
}

// Why `path` cannot be replaced at all; ok when it can be tried.
ReplacementResult refusal(const FileServices& disk, const std::string& path) {
  if (disk.directory_exists(path))
    return failed("a folder stands where " + file_name(path) + " belongs", path, kPathFileAccess);
  // A rename would put a plain file where a pipe or a device node stood.
  if (disk.special_file(path))
    return failed(file_name(path) + ": not a regular file", path, kPathFileAccess);
  if (disk.file_exists(path) && disk.read_only(path))
    return failed(file_name(path) + " is read-only", path, kPermissionDenied);
  return {};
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
    if (write_synced_temp(disk, path, *pending[i].old_bytes, temp) == 0) {
      if (commit_lasting(disk, temp, path) != 0) disk.remove_file(temp);
    } else if (!temp.empty()) {
      disk.remove_file(temp);
    }
  }
}

std::vector<uint8_t> journal_of(const std::vector<PendingFile>& pending,
                                const std::vector<std::string>& stale, const std::string& folder) {
  SaveJournal journal;
  for (const PendingFile& p : pending)
    journal.files.push_back(
        {p.temp_path, p.file->path, p.file->bytes.size(), content_sum(p.file->bytes)});
  journal.stale = stale;
  return journal_bytes(journal, folder);
}

}  // namespace

ReplacementResult replace_files(const FileServices& disk, const std::vector<FileToWrite>& files,
                                const std::vector<std::string>& stale,
                                const ReplacementJournal* journal) {
  // Every target is looked at before anything is written, so a refusal changes nothing.
  for (const FileToWrite& file : files)
    if (ReplacementResult refused = refusal(disk, file.path); !refused.ok) return refused;
  std::vector<PendingFile> pending(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    pending[i].file = &files[i];
    const int code = write_synced_temp(disk, files[i].path, files[i].bytes, pending[i].temp_path);
    if (code != 0) {
      remove_temps(disk, pending, 0);
      return failed(failure("write", files[i].path, code), files[i].path, code);
    }
  }
  for (PendingFile& p : pending) {
    p.existed = disk.file_exists(p.file->path);
    std::vector<uint8_t> old;
    if (p.existed && read_file_bounded(disk, p.file->path, p.file->old_limit, old) == 0)
      p.old_bytes = std::move(old);
  }
  if (journal) {
    const int code =
        disk.write_locked(journal->handle, journal_of(pending, stale, journal->folder));
    if (code != 0) {
      remove_temps(disk, pending, 0);
      disk.write_locked(journal->handle, {});
      return failed(failure("write", "the journal", code), "", code);
    }
  }
  for (size_t i = 0; i < pending.size(); ++i) {
    const int code = commit_lasting(disk, pending[i].temp_path, pending[i].file->path);
    if (code != 0) {
      undo_replacements(disk, pending, i);
      remove_temps(disk, pending, i);
      if (journal) disk.write_locked(journal->handle, {});
      return failed(failure("replace", pending[i].file->path, code), pending[i].file->path, code);
    }
  }
  for (const std::string& path : stale)
    if (disk.file_exists(path)) disk.remove_file(path);
  // Every rename has been made to last: the journal is done with.
  if (journal) disk.write_locked(journal->handle, {});
  return {};
}

ReplacementResult ensure_folder(const FileServices& disk, const std::string& folder,
                                bool& created) {
  created = false;
  if (disk.directory_exists(folder)) return {};
  if (disk.file_exists(folder))
    return failed("a file stands where " + file_name(folder) + " belongs", folder, kPathFileAccess);
  const int code = disk.make_directory(folder);
  if (code != 0) return failed(failure("create", folder, code), folder, code);
  created = true;
  return {};
}
