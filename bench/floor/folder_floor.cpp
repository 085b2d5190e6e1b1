// The floors the editor's folder work is measured against: what a plain program must do at the
// least. "list DIR" reads the folder's entries once and keeps nothing; "save DIR ENEMY" lists
// DIR once, then writes each file of ENEMY (ENEMY.kve and the images of its frame folder) as a
// new enemy COPY in DIR the way any safe save does: a temporary file, written, synced, renamed
// into place, the folders synced after.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

long list(const std::string& folder) {
  DIR* d = opendir(folder.c_str());
  if (d == nullptr) return -1;
  long n = 0;
  while (readdir(d) != nullptr) ++n;
  closedir(d);
  return n;
}

std::vector<char> bytes_of(const std::string& path) {
  std::vector<char> bytes;
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    bytes.insert(bytes.end(), buffer, buffer + n);
  close(fd);
  return bytes;
}

bool write_synced(const std::string& path, const std::vector<char>& bytes) {
  const std::string temp = path + ".tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool ok =
      write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(fd) == 0;
  close(fd);
  return ok && rename(temp.c_str(), path.c_str()) == 0;
}

void sync_folder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

int save(const std::string& folder, const std::string& enemy) {
  if (list(folder) < 0) return 1;
  const std::string to = folder + "/COPY";
  mkdir(to.c_str(), 0755);
  for (int f = 0; f < 42; ++f) {
    const std::string image = "/a" + std::to_string(f) + ".spr";
    const std::vector<char> bytes = bytes_of(folder + "/" + enemy + image);
    if (bytes.empty()) break;
    if (!write_synced(to + image, bytes)) return 1;
  }
  sync_folder(to);
  if (!write_synced(folder + "/COPY.kve", bytes_of(folder + "/" + enemy + ".kve"))) return 1;
  sync_folder(folder);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "list" && argc == 3) return list(argv[2]) < 0 ? 1 : 0;
  if (mode == "save" && argc == 4) return save(argv[2], argv[3]);
  std::fprintf(stderr, "usage: folder_floor list DIR | save DIR ENEMY\n");
  return 2;
}
