// The real disk behind FileServices.
#include "files/file_services.h"

#include "platform/directory.h"
#include "platform/folder_state.h"

FileServices system_file_services() {
  FileServices disk;
  disk.read_file = read_whole_file;
  disk.write_temp = write_temp_file;
  disk.commit = commit_file;
  disk.remove_file = remove_file;
  disk.make_directory = make_directory;
  disk.remove_directory = remove_directory;
  disk.file_exists = file_exists;
  disk.directory_exists = directory_exists;
  disk.is_root_folder = ::is_root_folder;
  disk.read_only = file_read_only;
  return disk;
}
