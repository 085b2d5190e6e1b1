// A bare in-memory disk for the benchmarks: the cost measured is that of the formats and the
// codecs, not of a file system. Folders named in `folders` exist.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "files/file_services.h"
#include "platform/directory.h"

struct MapDisk {
  std::map<std::string, std::vector<uint8_t>> files;
  std::set<std::string> folders{"BENCH", "BACK"};
  FileServices services() {
    FileServices s;
    s.read_file = [this](const std::string& p, std::vector<uint8_t>& b) {
      auto it = files.find(p);
      if (it == files.end()) return int(kFileNotFound);
      b = it->second;
      return 0;
    };
    s.write_temp = [this](const std::string& p, const std::vector<uint8_t>& b, std::string& t) {
      t = p + ".tmp";
      files[t] = b;
      return 0;
    };
    s.sync_file = [](const std::string&) { return 0; };
    s.sync_folder = [](const std::string&) {};
    s.commit = [this](const std::string& t, const std::string& p) {
      files[p] = std::move(files[t]);
      files.erase(t);
      return 0;
    };
    s.remove_file = [this](const std::string& p) {
      return files.erase(p) ? 0 : int(kFileNotFound);
    };
    s.make_directory = [](const std::string&) { return 0; };
    s.remove_directory = [](const std::string&) { return 0; };
    s.file_exists = [this](const std::string& p) { return files.count(p) != 0; };
    s.directory_exists = [this](const std::string& p) { return folders.count(p) != 0; };
    return s;
  }
};
