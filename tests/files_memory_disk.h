// An in-memory disk for the file tests: files and folders by their DOS-style path, read-only
// folders, and one write, sync or rename that fails after a given number of successful ones.
// Any FileServices can also be recorded call by call, to check the order a save keeps.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/file_services.h"
#include "platform/directory.h"

struct MemoryDisk {
  std::map<std::string, std::vector<uint8_t>> files;
  std::set<std::string> folders;
  std::set<std::string> read_only;  // folders ("" is the current one) where nothing changes
  int writes_before_failure = -1;   // then a write stops half-way with a full disk
  int syncs_before_failure = -1;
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

  int sync(const std::string& path) {
    if (files.count(path) == 0) return kFileNotFound;
    if (syncs_before_failure == 0) {
      syncs_before_failure = -1;
      return kDiskFull;
    }
    if (syncs_before_failure > 0) --syncs_before_failure;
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
    s.sync_file = [this](const std::string& p) { return sync(p); };
    s.commit = [this](const std::string& t, const std::string& p) { return commit(t, p); };
    s.sync_folder = [](const std::string&) {};
    s.remove_file = [this](const std::string& p) { return remove(p); };
    s.make_directory = [this](const std::string& p) { return make_folder(p); };
    s.remove_directory = [this](const std::string& p) { return remove_folder(p); };
    s.file_exists = [this](const std::string& p) { return files.count(p) != 0; };
    s.directory_exists = [this](const std::string& p) { return folders.count(p) != 0; };
    return s;
  }
};

// One call a save made through FileServices: "write" (path, the temporary file it made),
// "sync file" (the file), "commit" (the target, the temporary file), "sync folder" (the path
// whose folder) or "remove" (the file); with the code it returned.
struct DiskCall {
  std::string call, path, temp;
  int code = 0;
};

// `inner` with every call that writes, syncs, renames or removes a file noted in `log`.
inline FileServices recorded(FileServices inner, std::vector<DiskCall>& log) {
  FileServices s = inner;
  s.write_temp = [inner, &log](const std::string& p, const std::vector<uint8_t>& b,
                               std::string& t) {
    const int code = inner.write_temp(p, b, t);
    log.push_back({"write", p, t, code});
    return code;
  };
  s.sync_file = [inner, &log](const std::string& p) {
    const int code = inner.sync_file(p);
    log.push_back({"sync file", p, "", code});
    return code;
  };
  s.commit = [inner, &log](const std::string& t, const std::string& p) {
    const int code = inner.commit(t, p);
    log.push_back({"commit", p, t, code});
    return code;
  };
  s.sync_folder = [inner, &log](const std::string& p) {
    inner.sync_folder(p);
    log.push_back({"sync folder", p, ""});
  };
  s.remove_file = [inner, &log](const std::string& p) {
    const int code = inner.remove_file(p);
    log.push_back({"remove", p, "", code});
    return code;
  };
  return s;
}

// What makes a replacement last through a power cut, checked on a log: every file renamed into
// place had its temporary file synced after it was written and before the rename, and every
// rename is followed by a sync of its folder, those before the rename of `last_target` (the
// file that makes the set whole) before that rename. Calls that failed are left out. Empty
// when all holds; else the first fault.
inline std::string durability_fault(const std::vector<DiskCall>& log,
                                    const std::string& last_target) {
  const auto folder = [](const std::string& path) {
    const size_t cut = path.rfind('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
  };
  std::set<std::string> written, synced;
  std::vector<std::pair<std::string, bool>> renames;  // target, made to last since
  for (const DiskCall& c : log) {
    if (c.code != 0) continue;  // a call that failed changed nothing that must last
    if (c.call == "write") {
      written.insert(c.temp);
      synced.erase(c.temp);
    } else if (c.call == "sync file" && written.count(c.path) != 0) {
      synced.insert(c.path);
    } else if (c.call == "sync folder") {
      for (auto& [target, lasting] : renames)
        if (folder(target) == folder(c.path)) lasting = true;
    } else if (c.call == "commit") {
      if (synced.count(c.temp) == 0) return c.path + " was renamed into place before a sync";
      if (c.path == last_target)
        for (const auto& [target, lasting] : renames)
          if (!lasting) return target + " was not made to last before " + last_target;
      renames.push_back({c.path, false});
    }
  }
  for (const auto& [target, lasting] : renames)
    if (!lasting) return "the rename of " + target + " was never made to last";
  return "";
}

inline std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }
