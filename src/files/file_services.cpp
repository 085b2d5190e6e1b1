// The real disk behind FileServices.
#include "files/file_services.h"

#include "platform/directory.h"
#include "platform/file_lock.h"
#include "platform/folder_state.h"

FileServices system_file_services() {
  FileServices disk;
  disk.read_file = read_whole_file;
  disk.write_temp = write_temp_file;
  disk.sync_file = sync_file;
  disk.commit = commit_file;
  disk.sync_folder = sync_folder_of;
  disk.remove_file = remove_file;
  disk.make_directory = make_directory;
  disk.remove_directory = remove_directory;
  disk.file_exists = file_exists;
  disk.directory_exists = directory_exists;
  disk.is_root_folder = ::is_root_folder;
  disk.read_only = file_read_only;
  disk.lock = lock_file;
  disk.unlock = unlock_file;
  disk.read_locked = read_locked_file;
  disk.write_locked = write_locked_file;
  disk.remove_leftover_temps = remove_leftover_temps;
  return disk;
}

int write_synced_temp(const FileServices& disk, const std::string& path,
                      const std::vector<uint8_t>& bytes, std::string& temp_path) {
  const int code = disk.write_temp(path, bytes, temp_path);
  return code != 0 ? code : disk.sync_file(temp_path);
}

int commit_lasting(const FileServices& disk, const std::string& temp_path,
                   const std::string& path) {
  const int code = disk.commit(temp_path, path);
  if (code == 0) disk.sync_folder(path);
  return code;
}
