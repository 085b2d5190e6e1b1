// The real disk behind FileServices.
#include "files/file_services.h"

#include "files/read_limits.h"
#include "platform/directory.h"
#include "platform/file_lock.h"
#include "platform/folder_state.h"

// Binds each file service to the platform's own calls and builds the sequences that replacing a
// file needs out of them. The plain set comes first; the set for commands starts as a copy of it
// and swaps in exact-name versions of the calls that write, remove or ask about a path. The
// helpers at the end work on whichever record they are handed, so a test's services pass through
// the same steps as the real disk.
FileServices system_file_services() {
  FileServices disk;
  disk.read_file = read_whole_file;
  disk.read_file_at_most = read_file_at_most;
  disk.write_temp = [](const std::string& path, const std::vector<uint8_t>& bytes,
                       std::string& temp) { return write_temp_file(path, bytes, temp); };
  disk.sync_file = [](const std::string& path) { return sync_file(path); };
  disk.commit = [](const std::string& temp, const std::string& path) {
    return commit_file(temp, path);
  };
  disk.sync_folder = [](const std::string& path) { sync_folder_of(path); };
  disk.remove_file = [](const std::string& path) { return remove_file(path); };
  disk.make_directory = [](const std::string& path) { return make_directory(path); };
  disk.remove_directory = [](const std::string& path) { return remove_directory(path); };
  disk.file_exists = [](const std::string& path) { return file_exists(path); };
  disk.directory_exists = [](const std::string& path) { return directory_exists(path); };
  disk.is_root_folder = ::is_root_folder;
  disk.read_only = [](const std::string& path) { return file_read_only(path); };
  disk.special_file = [](const std::string& path) { return special_file_exists(path); };
  disk.lock = [](const std::string& path, bool exclusive, bool create, bool& made) {
    return lock_file(path, exclusive, create, &made);
  };
  disk.unlock = unlock_file;
  // The service has no limit parameter, so the bound on what is read from a lock file is fixed
  // here for every caller.
  disk.read_locked = [](int fd, std::vector<uint8_t>& bytes) {
    return read_locked_file(fd, bytes, kJournalLimit);
  };
  disk.found_path = resolve_path;
  disk.temp_name = is_temp_file_name;
  disk.written_outside = written_outside;
  disk.write_locked = write_locked_file;
  disk.remove_leftover_temps = remove_leftover_temps;
  return disk;
}

// Services not reassigned below, such as the reads, the locks and found_path, keep the plain set's
// behaviour. A new service that writes to a path needs its own line here too, or it will follow
// the plain set's name matching.
FileServices command_file_services() {
  FileServices disk = system_file_services();
  constexpr NameCase kExact = NameCase::exact;
  disk.write_temp = [](const std::string& path, const std::vector<uint8_t>& bytes,
                       std::string& temp) { return write_temp_file(path, bytes, temp, kExact); };
  disk.sync_file = [](const std::string& path) { return sync_file(path, kExact); };
  disk.commit = [](const std::string& temp, const std::string& path) {
    return commit_file(temp, path, kExact);
  };
  disk.sync_folder = [](const std::string& path) { sync_folder_of(path, kExact); };
  disk.remove_file = [](const std::string& path) { return remove_file(path, kExact); };
  disk.make_directory = [](const std::string& path) { return make_directory(path, kExact); };
  disk.remove_directory = [](const std::string& path) { return remove_directory(path, kExact); };
  disk.file_exists = [](const std::string& path) { return file_exists(path, kExact); };
  disk.directory_exists = [](const std::string& path) { return directory_exists(path, kExact); };
  disk.read_only = [](const std::string& path) { return file_read_only(path, kExact); };
  disk.special_file = [](const std::string& path) { return special_file_exists(path, kExact); };
  return disk;
}

int read_file_bounded(const FileServices& disk, const std::string& path, size_t limit,
                      std::vector<uint8_t>& bytes) {
  // Calling an empty std::function throws, so the optional service is tested first.
  if (disk.read_file_at_most) return disk.read_file_at_most(path, limit, bytes);
  std::vector<uint8_t> read;
  if (const int code = disk.read_file(path, read); code != 0) return code;
  // The limit itself is allowed: with a limit of 10, 10 bytes pass and 11 are refused. `bytes` is
  // still untouched at this point.
  if (read.size() > limit) return kFileTooLarge;
  bytes = std::move(read);
  return 0;
}

int write_synced_temp(const FileServices& disk, const std::string& path,
                      const std::vector<uint8_t>& bytes, std::string& temp_path) {
  const int code = disk.write_temp(path, bytes, temp_path);
  // A failed sync also returns with `temp_path` set, so the caller must remove that file, as
  // replace_files does through remove_temps.
  return code != 0 ? code : disk.sync_file(temp_path);
}

int commit_lasting(const FileServices& disk, const std::string& temp_path,
                   const std::string& path) {
  const int code = disk.commit(temp_path, path);
  // The folder is synced only after a successful rename and reports nothing back, so 0 means the
  // rename itself worked. After any other code, removing the temporary file is left to the caller.
  if (code == 0) disk.sync_folder(path);
  return code;
}
