// Saving on a real disk that fights back: names as long as a folder takes, links, files the
// user has write-protected, a file-size limit that stops a write half-way. Each case checks
// that what was on disk before is still there, byte for byte, and nothing was left behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "exchange/enemy_export.h"
#include "files/enemy_file.h"
#include "files/file_replacement.h"
#include "files/settings_file.h"
#include "files_memory_disk.h"
#include "platform/directory.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

// What the link at `path` names; a plain file or no file shows as "(no link)".
std::string link_to(const fs::path& path) {
  return fs::is_symlink(path) ? fs::read_symlink(path).string() : "(no link)";
}

// Frames 0..frames-1 hold a block of `colour` whose width grows with the frame.
void paint(Editor& ed, int frames, int colour) {
  for (int f = 0; f < frames; ++f)
    for (int y = 10; y < 30; ++y)
      for (int x = 5; x < 25 + f; ++x) set_frame_px(ed, f, x, y, colour);
}

// Paints two frames of colour 9 and saves them as BAT in the current folder.
bool save_bat(Editor& ed) {
  paint(ed, 2, 9);
  ed.document_name = "BAT";
  return save_document(ed).ok;
}

}  // namespace

// A component of a path holds at most 255 bytes; the temporary file of a save must not be what
// makes a name that fits fail.
TEST(DiskSafetyNames, AnyNameThatFitsIsWrittenThroughAShortTemporary) {
  ScratchDir dir(false);
  for (const size_t length : {size_t(1), size_t(6), size_t(250), size_t(255)}) {
    const std::string name(length, 'n');
    std::string temp;
    ASSERT_EQ(write_temp_file(name, bytes_of("new"), temp), kFileOk) << length;
    EXPECT_LE(fs::path(temp).filename().string().size(), std::max<size_t>(length + 4, 6)) << length;
    ASSERT_EQ(commit_file(temp, name), kFileOk) << length;
    EXPECT_EQ(file_bytes(name), bytes_of("new")) << length;
    EXPECT_EQ(names_in("."), std::set<std::string>{name}) << length;
    fs::remove(name);
  }
  std::string temp;
  EXPECT_EQ(write_temp_file(std::string(256, 'n'), bytes_of("new"), temp), kPathNotFound);
  EXPECT_TRUE(names_in(".").empty());
}

TEST(DiskSafetyNames, DocumentNamedUpToTheLongestNameSaves) {
  // The enemy file is the base and ".kve": bases of 246 and 251 bytes give names of 250 and
  // 255 bytes, the longest there is; 252 bytes give a name no folder takes.
  for (const size_t base_length : {size_t(246), size_t(251)}) {
    ScratchDir dir(false);
    auto ed = std::make_unique<Editor>();
    paint(*ed, 2, 7);
    const std::string base(base_length, 'B');
    ed->document_name = base;
    const FileResult saved = save_document(*ed);
    ASSERT_TRUE(saved.ok) << base_length << ": " << saved.message;
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{base, base + ".kve"}));
    EXPECT_EQ(names_in(fs::path(dir.path()) / base), (std::set<std::string>{"a0.spr", "a1.spr"}));
  }
  ScratchDir dir(false);
  auto ed = std::make_unique<Editor>();
  paint(*ed, 2, 7);
  ed->document_name = std::string(252, 'B');
  EXPECT_FALSE(save_document(*ed).ok);
  EXPECT_TRUE(names_in(dir.path()).empty()) << "the new frame folder is taken away again";
}

// A save through a link writes the file the link names and keeps the link. The expected bytes
// are those of the same document saved as plain files.
TEST(DiskSafetyLinks, EnemyFileAndImageLinksAreWrittenThrough) {
  ScratchDir dir(false);
  const fs::path root = dir.path();
  auto ed = std::make_unique<Editor>();
  ASSERT_TRUE(save_bat(*ed));
  fs::create_directory(root / "elsewhere");
  fs::rename(root / "BAT.kve", root / "elsewhere" / "real.kve");
  fs::create_symlink("elsewhere/real.kve", root / "BAT.kve");
  // Relative to the link's own folder, not to the current one.
  fs::rename(root / "BAT" / "a0.spr", root / "elsewhere" / "a0.spr");
  fs::create_symlink("../elsewhere/a0.spr", root / "BAT" / "a0.spr");

  paint(*ed, 3, 10);
  ed->document_name = "PLAIN";
  ASSERT_TRUE(save_document(*ed).ok);
  ed->document_name = "BAT";
  const FileResult saved = save_document(*ed);
  ASSERT_TRUE(saved.ok) << saved.message;

  EXPECT_EQ(link_to(root / "BAT.kve"), "elsewhere/real.kve");
  EXPECT_EQ(link_to(root / "BAT" / "a0.spr"), "../elsewhere/a0.spr");
  EXPECT_EQ(file_bytes(root / "elsewhere" / "real.kve"), file_bytes(root / "PLAIN.kve"));
  EXPECT_EQ(file_bytes(root / "elsewhere" / "a0.spr"), file_bytes(root / "PLAIN" / "a0.spr"));
  EXPECT_EQ(file_bytes(root / "BAT" / "a2.spr"), file_bytes(root / "PLAIN" / "a2.spr"));
  EXPECT_EQ(names_in(root / "elsewhere"), (std::set<std::string>{"a0.spr", "real.kve"}));
  EXPECT_EQ(names_in(root / "BAT"), (std::set<std::string>{"a0.spr", "a1.spr", "a2.spr"}));
  EXPECT_EQ(names_in(root),
            (std::set<std::string>{"BAT", "BAT.kve", "PLAIN", "PLAIN.kve", "elsewhere"}));
}

TEST(DiskSafetyLinks, ChainEndingNowhereCreatesTheFileItNames) {
  ScratchDir dir(false);
  const fs::path root = dir.path();
  fs::create_directory(root / "elsewhere");
  fs::create_symlink("hop.kve", root / "BAT.kve");
  fs::create_symlink("elsewhere/new.kve", root / "hop.kve");
  EXPECT_EQ(write_whole_file("BAT.kve", bytes_of("new")), kFileOk);
  EXPECT_EQ(link_to(root / "BAT.kve"), "hop.kve");
  EXPECT_EQ(link_to(root / "hop.kve"), "elsewhere/new.kve");
  EXPECT_EQ(file_bytes(root / "elsewhere" / "new.kve"), bytes_of("new"));
  EXPECT_EQ(names_in(root / "elsewhere"), std::set<std::string>{"new.kve"});

  // A chain that comes back on itself names no file: nothing is written.
  fs::create_symlink("LOOP2", root / "LOOP1");
  fs::create_symlink("LOOP1", root / "LOOP2");
  EXPECT_NE(write_whole_file("LOOP1", bytes_of("new")), kFileOk);
  EXPECT_EQ(names_in(root),
            (std::set<std::string>{"BAT.kve", "LOOP1", "LOOP2", "elsewhere", "hop.kve"}));
}

TEST(DiskSafetyLinks, SettingsFileLinkIsWrittenThrough) {
  ScratchDir dir(false);
  const fs::path root = dir.path();
  fs::create_directory(root / "conf");
  std::ofstream(root / "conf" / "editor.prf", std::ios::binary) << "ENEMY.TXT\r\n 5 \r\n";
  fs::create_symlink(root / "conf" / "editor.prf", root / kSettingsFile);
  auto ed = std::make_unique<Editor>();
  ed->name_list_file = "ENEMY.TXT";
  ed->st.frame_delay = 4;
  write_settings_file(*ed);
  EXPECT_EQ(link_to(root / kSettingsFile), (root / "conf" / "editor.prf").string());
  EXPECT_EQ(file_bytes(root / "conf" / "editor.prf"), bytes_of("ENEMY.TXT\r\n 4 \r\n"));
  EXPECT_EQ(names_in(root / "conf"), std::set<std::string>{"editor.prf"});
}

// A write-protected enemy file or image keeps its bytes: the save fails before anything is
// written and says which file stopped it. No write bit binds even the superuser.
TEST(DiskSafetyReadOnly, WriteProtectedFilesAreNotReplaced) {
  ScratchDir dir(false);
  const fs::path root = dir.path();
  auto ed = std::make_unique<Editor>();
  ASSERT_TRUE(save_bat(*ed));
  const auto old_file = file_bytes(root / "BAT.kve");
  const auto old_image = file_bytes(root / "BAT" / "a1.spr");
  paint(*ed, 3, 10);
  const struct {
    fs::path file;
    const char* reason;
  } cases[] = {{root / "BAT.kve", "BAT.kve is read-only"},
               {root / "BAT" / "a1.spr", "a1.spr is read-only"}};
  for (const auto& c : cases) {
    fs::permissions(c.file, fs::perms::owner_read | fs::perms::group_read);
    const FileResult saved = save_document(*ed);
    EXPECT_FALSE(saved.ok) << c.reason;
    EXPECT_EQ(saved.message, c.reason);
    EXPECT_EQ(file_bytes(root / "BAT.kve"), old_file) << c.reason;
    EXPECT_EQ(file_bytes(root / "BAT" / "a1.spr"), old_image) << c.reason;
    EXPECT_EQ(names_in(root), (std::set<std::string>{"BAT", "BAT.kve"})) << c.reason;
    EXPECT_EQ(names_in(root / "BAT"), (std::set<std::string>{"a0.spr", "a1.spr"})) << c.reason;
    fs::permissions(c.file, fs::perms::owner_read | fs::perms::owner_write);
  }
  EXPECT_TRUE(save_document(*ed).ok) << "writable again";
  EXPECT_EQ(names_in(root / "BAT"), (std::set<std::string>{"a0.spr", "a1.spr", "a2.spr"}));
}

// A file whose write bit is there but not for its owner: only the system's own permission check
// knows, and it lets the superuser through.
TEST(DiskSafetyReadOnly, FileTheUserMayNotWriteIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ScratchDir dir(false);
  std::ofstream("BAT.kve", std::ios::binary) << "old";
  fs::permissions("BAT.kve",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::group_write);
  std::string temp;
  EXPECT_TRUE(file_read_only("bat.kve"));
  EXPECT_EQ(write_temp_file("BAT.KVE", bytes_of("new"), temp), kPermissionDenied);
  EXPECT_EQ(file_bytes("BAT.kve"), bytes_of("old"));
  EXPECT_EQ(names_in("."), std::set<std::string>{"BAT.kve"});
}

TEST(DiskSafetyReadOnly, WriteProtectedSettingsFileAndLinkTargetKeepTheirBytes) {
  ScratchDir dir(false);
  const fs::path root = dir.path();
  std::ofstream(root / "real.prf", std::ios::binary) << "ENEMY.TXT\r\n 5 \r\n";
  fs::permissions(root / "real.prf", fs::perms::owner_read);
  fs::create_symlink("real.prf", root / kSettingsFile);
  auto ed = std::make_unique<Editor>();
  ed->name_list_file = "ENEMY.TXT";
  ed->st.frame_delay = 4;
  EXPECT_EQ(store_settings_file(*ed, system_file_services()), kPermissionDenied);
  EXPECT_EQ(file_bytes(root / "real.prf"), bytes_of("ENEMY.TXT\r\n 5 \r\n"));
  EXPECT_EQ(link_to(root / kSettingsFile), "real.prf");
  EXPECT_EQ(names_in(root), (std::set<std::string>{"real.prf", kSettingsFile}));
}

// The reasons a save gives, on a disk that fails on purpose. The document's files go in the
// order images first, enemy file last.
TEST(DiskSafetyReasons, ReplacementNamesTheFileAndWhatStoppedIt) {
  const std::vector<FileToWrite> files = {
      {"BAT\\a0.spr", bytes_of("image 0")},
      {"BAT\\a1.spr", bytes_of("image 1")},
      {"BAT.kve", bytes_of("enemy")},
  };
  struct Case {
    const char* reason;
    std::function<void(MemoryDisk&, FileServices&)> set_up;
  };
  const Case cases[] = {
      {"the disk is full", [](MemoryDisk& d, FileServices&) { d.writes_before_failure = 1; }},
      {"could not replace a1.spr",
       [](MemoryDisk& d, FileServices&) { d.commits_before_failure = 1; }},
      {"could not write a0.spr", [](MemoryDisk& d, FileServices&) { d.read_only.insert("BAT"); }},
      {"a folder stands where a1.spr belongs",
       [](MemoryDisk& d, FileServices&) { d.folders.insert("BAT\\a1.spr"); }},
      {"BAT.kve is read-only",
       [](MemoryDisk&, FileServices& s) {
         s.read_only = [](const std::string& path) { return path == "BAT.kve"; };
       }},
  };
  for (const Case& c : cases) {
    MemoryDisk disk;
    disk.folders.insert("BAT");
    for (const FileToWrite& f : files) disk.files[f.path] = bytes_of("old");
    const auto old_files = disk.files;
    FileServices services = disk.services();
    c.set_up(disk, services);
    const auto folders = disk.folders;
    const ReplacementResult result = replace_files(services, files, {});
    EXPECT_FALSE(result.ok) << c.reason;
    EXPECT_EQ(result.error, c.reason);
    EXPECT_TRUE(disk.files == old_files) << c.reason;
    EXPECT_TRUE(disk.folders == folders) << c.reason;
  }
}

TEST(DiskSafetyReasons, FolderMadeOrWhyNot) {
  MemoryDisk disk;
  bool created = true;
  ASSERT_TRUE(ensure_folder(disk.services(), "BAT", created).ok);
  EXPECT_TRUE(created);
  EXPECT_EQ(disk.folders, std::set<std::string>{"BAT"});
  ASSERT_TRUE(ensure_folder(disk.services(), "BAT", created).ok);
  EXPECT_FALSE(created) << "it was there already";

  disk.files["OWL"] = bytes_of("a file");
  EXPECT_EQ(ensure_folder(disk.services(), "OWL", created).error,
            "a file stands where OWL belongs");
  disk.read_only.insert("");
  EXPECT_EQ(ensure_folder(disk.services(), "CAT", created).error, "could not create CAT");
  FileServices full = disk.services();
  full.make_directory = [](const std::string&) { return int(kDiskFull); };
  EXPECT_EQ(ensure_folder(full, "CAT", created).error, "the disk is full");
  EXPECT_FALSE(created);
  EXPECT_EQ(disk.folders, std::set<std::string>{"BAT"});
}

// A file-size limit stops the new image half-way: the write fails with EFBIG instead of the
// signal ending the editor, the save fails as on a full disk, and the old document and the
// folder are as they were. The limit is set in a child process, so no other test feels it.
TEST(DiskSafetyFullDisk, FileSizeLimitFailsTheSaveAndKeepsTheOldDocument) {
  ScratchDir dir(false);
  const fs::path root = dir.path();
  auto ed = std::make_unique<Editor>();
  ASSERT_TRUE(save_bat(*ed));
  const auto old_file = file_bytes(root / "BAT.kve");
  const auto old_image = file_bytes(root / "BAT" / "a0.spr");
  ASSERT_LT(old_image.size(), 4096u);
  // A full frame's image is 7 + 4 + 100 * 100 bytes, past the limit of 4096.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) set_frame_px(*ed, 0, x, y, 11);

  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    survive_failed_writes();
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    const FileResult saved = save_document(*ed);
    const std::string message = saved.ok ? "saved" : saved.message;
    if (write(report[1], message.data(), message.size()) < 0) _exit(4);
    _exit(0);
  }
  close(report[1]);
  std::string message;
  char chunk[256];
  for (ssize_t n; (n = read(report[0], chunk, sizeof chunk)) > 0;) message.append(chunk, n);
  close(report[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(message, "the disk is full");
  EXPECT_EQ(file_bytes(root / "BAT.kve"), old_file);
  EXPECT_EQ(file_bytes(root / "BAT" / "a0.spr"), old_image);
  EXPECT_EQ(names_in(root), (std::set<std::string>{"BAT", "BAT.kve"}));
  EXPECT_EQ(names_in(root / "BAT"), (std::set<std::string>{"a0.spr", "a1.spr"}));
}

// The program takes the two signals out of the way itself, before anything can be saved.
TEST(DiskSafetyFullDisk, TheProgramIgnoresTheSignalsOfFailedWrites) {
  ScratchDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
    if (run_headless("# nothing to do\n") != 0) _exit(2);
    struct sigaction size_limit = {};
    struct sigaction broken_pipe = {};
    sigaction(SIGXFSZ, nullptr, &size_limit);
    sigaction(SIGPIPE, nullptr, &broken_pipe);
    _exit(size_limit.sa_handler == SIG_IGN && broken_pipe.sa_handler == SIG_IGN ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a signal still ends the program; 2: the run failed";
}

// An export whose last rename fails puts back the outputs it had already replaced, as Save does:
// every file holds what it held before and no temporary file is left.
TEST(DiskSafetyExport, ARenameThatFailsPutsBackWhatWasReplaced) {
  MemoryDisk disk;
  const FileServices services = disk.services();
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  for (int f = 0; f < 3; ++f) set_frame_px(*ed, f, f, f, 10 + f);
  ed->document_name = "BAT";
  ASSERT_TRUE(save_document(*ed, services).ok);
  ExportRequest r;
  r.enemy = "BAT.kve";
  r.kind = ExportKind::frames;
  r.output = "o-{frame}.png";
  r.data = "o.json";
  for (const char* name : {"o-0.png", "o-1.png", "o-2.png", "o.json"})
    disk.files[name] = bytes_of(std::string("old ") + name);
  const auto before = disk.files;
  disk.commits_before_failure = 3;  // the JSON, last of the four, cannot be put in place
  const auto same = [](const std::string& name, bool) { return name; };
  const ExportResult result = export_enemy(services, same, r);
  EXPECT_EQ(result.error, "o.json: could not be written: a folder or another file is in the way");
  EXPECT_TRUE(result.written.empty());
  EXPECT_TRUE(disk.files == before);
}
