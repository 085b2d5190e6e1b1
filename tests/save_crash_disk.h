// Disks for the tests of a save as one transaction: any FileServices that "dies" at a chosen
// call, as a process killed at that moment would (the call is not made, or a write stops half
// way; nothing more reaches the disk, and the locks go as the kernel lets them go), and an
// in-memory disk that also takes locks and keeps the journal in its lock file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/file_services.h"
#include "files_memory_disk.h"

struct Killed {};

// How many changing calls go through before the kill; -1 never.
struct KillSwitch {
  int calls_left = -1;
  bool dead = false;
  int calls_made = 0;
  // True when this call is the one the process dies at; throws Killed after it when so.
  bool dies_now() {
    ++calls_made;
    if (calls_left < 0) return false;
    return calls_left-- == 0;
  }
};

// `inner` that stops at the kill switch: the write that the kill interrupts leaves half its
// bytes, every other changing call is cut off before it happens, and once dead nothing changes
// any more (the unwinding of the killed save must not tidy up what a kill would have left).
inline FileServices killable(FileServices inner, KillSwitch& kill) {
  FileServices s = inner;
  auto half = [](const std::vector<uint8_t>& b) {
    return std::vector<uint8_t>(b.begin(), b.begin() + static_cast<long>(b.size() / 2));
  };
  s.write_temp = [inner, &kill, half](const std::string& p, const std::vector<uint8_t>& b,
                                      std::string& t) {
    if (kill.dead) return int(kPathFileAccess);
    if (!kill.dies_now()) return inner.write_temp(p, b, t);
    inner.write_temp(p, half(b), t);
    kill.dead = true;
    throw Killed{};
  };
  s.write_locked = [inner, &kill, half](int h, const std::vector<uint8_t>& b) {
    if (kill.dead) return int(kPathFileAccess);
    if (!kill.dies_now()) return inner.write_locked(h, b);
    if (!b.empty()) inner.write_locked(h, half(b));
    kill.dead = true;
    throw Killed{};
  };
  auto cut = [&kill](auto call) {
    return [call, &kill](auto&&... args) {
      if (kill.dead) return int(kPathFileAccess);
      if (kill.dies_now()) {
        kill.dead = true;
        throw Killed{};
      }
      return call(args...);
    };
  };
  s.sync_file = cut(inner.sync_file);
  s.commit = cut(inner.commit);
  s.remove_file = cut(inner.remove_file);
  s.make_directory = cut(inner.make_directory);
  s.remove_leftover_temps = [inner, &kill](const std::string& f,
                                           const std::vector<std::string>& n) {
    if (kill.dead) return;
    if (kill.dies_now()) {
      kill.dead = true;
      throw Killed{};
    }
    inner.remove_leftover_temps(f, n);
  };
  return s;
}

// A MemoryDisk whose lock files hold what is written to them; a lock never waits (one process).
struct LockingMemoryDisk : MemoryDisk {
  std::map<int, std::string> handles;
  int next_handle = 1;

  FileServices services() {
    FileServices s = MemoryDisk::services();
    s.lock = [this](const std::string& p, bool, bool create, bool& made) {
      made = false;
      if (files.count(p) == 0) {
        if (!create || !writable(p)) return -1;
        files[p];
        made = true;
      }
      handles[next_handle] = p;
      return next_handle++;
    };
    s.unlock = [this](int h) { handles.erase(h); };
    s.read_locked = [this](int h, std::vector<uint8_t>& b) {
      b = files[handles.at(h)];
      return int(kFileOk);
    };
    s.write_locked = [this](int h, const std::vector<uint8_t>& b) {
      files[handles.at(h)] = b;
      return int(kFileOk);
    };
    s.remove_leftover_temps = [this](const std::string& folder,
                                     const std::vector<std::string>& names) {
      std::string f = folder;
      if (!f.empty() && f.back() == '\\') f.pop_back();
      for (auto it = files.begin(); it != files.end();) {
        bool leftover = false;
        for (const std::string& n : names)
          leftover |= it->first.rfind((f.empty() ? "" : f + "\\") + n + ".tmp", 0) == 0;
        it = leftover ? files.erase(it) : std::next(it);
      }
    };
    return s;
  }
};
