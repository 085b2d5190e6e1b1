// An in-memory disk for the file tests: files and folders by their DOS-style path, read-only
// folders, and one write or rename that fails after a given number of successful ones.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "files/file_services.h"
#include "platform/directory.h"

struct MemoryDisk {
  std::map<std::string, std::vector<uint8_t>> files;
  std::set<std::string> folders;
  std::set<std::string> read_only;  // folders ("" is the current one) where nothing changes
  int writes_before_failure = -1;   // then a write stops half-way with a full disk
  int commits_before_failure = -1;
  int temps_made = 0;

  static std::string parent(const std::string& path) {
    const size_t cut = path.rfind('\\');
    return cut == std::string::npos ? "" : path.substr(0, cut);
  }
  bool folder_known(const std::string& folder) const {
    return folder.empty() || folders.count(folder) != 0;
  }
  bool writable(const std::string& path) const { return read_only.count(parent(path)) == 0; }

  int write_temp(const std::string& path, const std::vector<uint8_t>& bytes, std::string& temp) {
    temp.clear();
    if (!folder_known(parent(path))) return kPathNotFound;
    if (!writable(path)) return kPermissionDenied;
    temp = path + ".tmp" + std::to_string(temps_made++);
    if (writes_before_failure == 0) {
      writes_before_failure = -1;  // one failure, as a disk that just filled up
      files[temp].assign(bytes.begin(), bytes.begin() + bytes.size() / 2);
      return kDiskFull;
    }
    if (writes_before_failure > 0) --writes_before_failure;
    files[temp] = bytes;
    return kFileOk;
  }

  int commit(const std::string& temp, const std::string& path) {
    if (files.count(temp) == 0) return kFileNotFound;
    if (!writable(path)) return kPermissionDenied;
    if (commits_before_failure == 0) {
      commits_before_failure = -1;
      return kPathFileAccess;
    }
    if (commits_before_failure > 0) --commits_before_failure;
    files[path] = files[temp];
    files.erase(temp);
    return kFileOk;
  }

  int remove(const std::string& path) {
    if (files.count(path) == 0) return kFileNotFound;
    if (!writable(path)) return kPermissionDenied;
    files.erase(path);
    return kFileOk;
  }

  int make_folder(const std::string& path) {
    if (folders.count(path) || files.count(path)) return kPathFileAccess;
    if (!folder_known(parent(path))) return kPathNotFound;
    if (!writable(path)) return kPermissionDenied;
    folders.insert(path);
    return kFileOk;
  }

  int remove_folder(const std::string& path) {
    if (folders.count(path) == 0) return kPathNotFound;
    for (const auto& [name, bytes] : files)
      if (parent(name) == path) return kPathFileAccess;
    folders.erase(path);
    return kFileOk;
  }

  FileServices services() {
    FileServices s;
    s.read_file = [this](const std::string& p, std::vector<uint8_t>& b) {
      if (files.count(p) == 0) return int(folder_known(parent(p)) ? kFileNotFound : kPathNotFound);
      b = files[p];
      return int(kFileOk);
    };
    s.write_temp = [this](const std::string& p, const std::vector<uint8_t>& b, std::string& t) {
      return write_temp(p, b, t);
    };
    s.commit = [this](const std::string& t, const std::string& p) { return commit(t, p); };
    s.remove_file = [this](const std::string& p) { return remove(p); };
    s.make_directory = [this](const std::string& p) { return make_folder(p); };
    s.remove_directory = [this](const std::string& p) { return remove_folder(p); };
    s.file_exists = [this](const std::string& p) { return files.count(p) != 0; };
    s.directory_exists = [this](const std::string& p) { return folders.count(p) != 0; };
    return s;
  }
};

inline std::vector<uint8_t> bytes_of(const std::string& s) {
  return {s.begin(), s.end()};
}
