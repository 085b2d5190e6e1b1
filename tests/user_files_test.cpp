// The user's files and names, through the real program: the recovery folder touches only its own
// entries, the commands never write over a file they read, take the names they are given
// exactly, replace no pipe or device, read no file beyond what its kind can hold, a run without a
// display ends, messages name host paths the host's way, Save As asks before it replaces frame
// images, and the file browser never opens another file than the one listed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "batch_support.h"
#include "files/enemy_file.h"
#include "image_support.h"
#include "menu_script.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

// Two frames: colour 5 at (0, 0) of frame 0, colour 9 at (50, 50) of frame 1.
void save_enemy(const std::string& dos_name) {
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  set_frame_px(*ed, 0, 0, 0, 5);
  set_frame_px(*ed, 1, 50, 50, 9);
  ed->document_name = dos_name;
  ASSERT_TRUE(save_document(*ed).ok);
}

// Every file under `folder` (hidden ones too) with its bytes, and every folder, by relative path.
std::map<std::string, std::vector<uint8_t>> tree(const fs::path& folder) {
  std::map<std::string, std::vector<uint8_t>> found;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(e.path(), folder).string();
    found[name + (e.is_directory() ? "/" : "")] =
        e.is_regular_file() ? file_bytes(e.path()) : std::vector<uint8_t>{};
  }
  return found;
}

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

bool is_fifo(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

const std::string kPastTitle = kKeyPastTitle + "wait 2\n";

// --- The recovery folder ---------------------------------------------------------------------

TEST(UserFiles, TheRecoveryFolderTouchesNothingButItsOwnEntries) {
  ScratchDir dir;
  save_enemy("BAT");
  fs::create_directories("EMPTY");
  fs::create_directories("123-456/g1");  // named as copies once were, but not the editor's
  put_file("123-456/g1/info.txt", "name=mine\n");
  fs::create_directories("dabwick-1-2");  // the editor's pattern, without its marker
  put_file("dabwick-1-2/notes.txt", "keep");
  put_file("script.txt", kPastTitle + "wait 3\n");
  put_file("plain", "a file, no folder");

  struct Case {
    const char* name;
    std::string recovery;
    bool reported;  // a folder the editor cannot write is told, on the error stream headless
  };
  const Case cases[] = {
      {"the folder of enemies itself", ".", false},
      {"a folder given by its absolute name", dir.path(), false},
      {"a file, not a folder", "plain", true},
      {"below a file", "plain/copies", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = tree(".");
    const BinaryRun run = run_binary("--headless --script script.txt --recovery " + c.recovery);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(tree("."), before) << "every file and folder as it was, byte for byte";
    EXPECT_EQ(contains(run.output,
                       "dabwick: --recovery " + c.recovery + ": not a folder the editor can write"),
              c.reported)
        << run.output;
  }
}

// --- What the commands read and write --------------------------------------------------------

class Commands : public ::testing::Test {
 protected:
  ScratchDir dir;
  void SetUp() override {
    save_enemy("bat");
    ASSERT_EQ(run_dabwick("export bat.kve --sheet s.png").status, 0);
  }
};

TEST_F(Commands, NeverWriteOverTheSettingsFileOrTheNameList) {
  fs::create_directories("linked");
  fs::create_symlink("../dabwik.prf", "linked/a0.spr");
  fs::create_symlink("dabwik.prf", "link.kve");
  struct Case {
    std::string args, message;
  };
  const Case cases[] = {
      {"export bat.kve --sheet dabwik.prf",
       "dabwik.prf: would replace dabwik.prf, which the export reads"},
      {"export bat.kve --sheet t.png --data names.txt",
       "names.txt: would replace names.txt, which the export reads"},
      {"import s.png --to link.kve --force", "which the import reads"},
      {"import s.png --to linked.kve --force", "which the import reads"},
  };
  const std::vector<uint8_t> settings = file_bytes("dabwik.prf"), names = file_bytes("names.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const CommandRun run = run_dabwick(c.args);
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(contains(run.err, c.message)) << run.err;
    EXPECT_EQ(file_bytes("dabwik.prf"), settings);
    EXPECT_EQ(file_bytes("names.txt"), names);
    EXPECT_FALSE(fs::exists("t.png"));
  }
}

TEST_F(Commands, TakeTheNamesOfTheCommandLineExactly) {
  struct Case {
    std::string args, existing, written;
  };
  const Case cases[] = {
      {"export bat.kve --sheet Out.png", "OUT.PNG", "Out.png"},
      {"export bat.kve --sheet o.png --data Out.json", "OUT.JSON", "Out.json"},
      {"export bat.kve --frames 'Fr-{frame}.png'", "FR-1.PNG", "Fr-1.png"},
      {"import s.png --to New.kve", "NEW.KVE", "New.kve"},
      {"import s.png --to Two.kve", "TWO/A0.SPR", "Two/a0.spr"},
      // An input with no file of its exact name is still found whatever its case.
      {"export BAT.KVE --sheet Case.png", "CASE.PNG", "Case.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    fs::create_directories(fs::path(c.existing).parent_path().empty()
                               ? fs::path(".")
                               : fs::path(c.existing).parent_path());
    put_file(c.existing, "the user's own");
    const CommandRun run = run_dabwick(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(file_bytes(c.existing), bytes_of("the user's own"));
    EXPECT_TRUE(fs::is_regular_file(c.written));
    EXPECT_TRUE(contains("\n" + run.out, "\n" + c.written + "\n")) << run.out;
  }
}

TEST_F(Commands, ReplaceNoPipeOrDevice) {
  ASSERT_EQ(mkfifo("fifo.png", 0644), 0);
  ASSERT_EQ(mkfifo("fifo.json", 0644), 0);
  ASSERT_EQ(mkfifo("pipe.kve", 0644), 0);
  ASSERT_EQ(mkfifo("fr-1.png", 0644), 0);
  fs::create_symlink("fifo.png", "link.png");
  struct Case {
    std::string args, refused, fifo;
  };
  const Case cases[] = {
      {"export bat.kve --sheet fifo.png", "fifo.png", "fifo.png"},
      {"export bat.kve --sheet t.png --data fifo.json", "fifo.json", "fifo.json"},
      {"export bat.kve --sheet link.png", "link.png", "fifo.png"},
      {"export bat.kve --frames 'fr-{frame}.png'", "fr-1.png", "fr-1.png"},
      {"import s.png --to pipe.kve --force", "pipe.kve", "pipe.kve"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const CommandRun run = run_dabwick(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "dabwick: " + c.refused + ": not a regular file\n");
    EXPECT_TRUE(is_fifo(c.fifo));
    EXPECT_FALSE(fs::exists("t.png"));
    EXPECT_FALSE(fs::exists("fr-0.png"));
  }
  // The editor's own Save refuses the pipe too ("Could not save", "pipe.kve: not a regular
  // file").
  const std::string save_as_pipe = choose(kFileMenuX, 4) + typed("pipe\r") + "wait 8\n";
  EXPECT_EQ(run_headless(kPastTitle + click(51, 41) + "wait 2\n" + save_as_pipe), 0);
  EXPECT_TRUE(is_fifo("pipe.kve"));
  EXPECT_FALSE(fs::exists("pipe/a0.spr"));

  // A device node, made in a file system of a mount namespace of the test's own, so nothing
  // outside it sees the node; where namespaces or device nodes are not allowed, the pipes above
  // stand alone.
  if (geteuid() != 0 || std::system("unshare -m true >/dev/null 2>&1") != 0) {
    std::printf("no private mount namespace here: device nodes not tried\n");
    return;
  }
  fs::create_directories("dev");
  const CommandRun run = run_dabwick(
      "export bat.kve --sheet dev/full; echo \"status $?\"; test -c dev/full && echo a device'",
      "unshare -m sh -c 'mount -t tmpfs tmpfs dev && mknod dev/full c 1 7 &&");
  EXPECT_EQ(run.err, "dabwick: dev/full: not a regular file\n");
  EXPECT_EQ(run.out, "status 1\na device\n");
}

// Peak memory and status of `dabwick ARGS`, run by a small helper that measures its child with
// getrusage (tests/tools/peak_memory.cpp).
struct MeasuredRun {
  int status = -1;
  long peak_kilobytes = -1;
  std::string output;
};
MeasuredRun measured(const std::string& args, const std::string& before = "") {
  const std::string command =
      before + " exec " + std::string(DABWICK_BINARY) + " " + args + " >run.out 2>&1";
  MeasuredRun run;
  const pid_t child = fork();
  if (child == 0) {
    execl(DABWICK_PEAK_MEMORY, "dabwick_peak_memory", "peak.txt", command.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child)
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::vector<uint8_t> peak = file_bytes("peak.txt");
  if (!peak.empty()) run.peak_kilobytes = std::stol(std::string(peak.begin(), peak.end()));
  const std::vector<uint8_t> out = file_bytes("run.out");
  run.output.assign(out.begin(), out.end());
  return run;
}

TEST_F(Commands, ReadNoFileBeyondWhatItsKindHolds) {
  // The program's own memory; a pipe has no size to refuse it by, so the standard input is read
  // up to its limit of 64 MB first.
  constexpr long kMostKilobytes = 100 * 1024, kPipeLimitKilobytes = 64 * 1024;
  constexpr uint64_t kMegabyte = 1 << 20;
  fs::copy("bat", "big", fs::copy_options::recursive);
  fs::copy_file("bat.kve", "big.kve");
  struct Case {
    const char* name;
    std::string file;
    uint64_t size;
    std::string args, message;  // "" where the file is read (whatever else is wrong with it)
  };
  const Case cases[] = {
      {"a frame image of 2 GB", "big/a1.spr", 2048 * kMegabyte, "check big.kve",
       "big.kve: a1.spr: too large (over 64,011 bytes)"},
      {"a frame image one byte over", "big/a1.spr", 64012, "check big.kve",
       "big.kve: a1.spr: too large (over 64,011 bytes)"},
      {"a frame image as long as one can be", "big/a1.spr", 64011, "check big.kve", ""},
      {"an enemy file over 1 MB", "big.kve", kMegabyte + 1, "check big.kve",
       "big.kve: too large (over 1 MB)"},
      {"an enemy file of 1 MB", "big.kve", kMegabyte, "check big.kve", ""},
      {"a PNG of 3 GB", "big.png", 3072 * kMegabyte, "import big.png --to x.kve",
       "big.png: too large (over 64 MB)"},
      {"a PNG of 3 GB on the standard input", "big.png", 3072 * kMegabyte,
       "import - --to x.kve <big.png", "standard input: too large (over 64 MB)"},
      {"a JSON of 216 MB", "big.json", 216 * kMegabyte, "import s.png --data big.json --to x.kve",
       "big.json: too large (over 16 MB)"},
      {"a palette over 1 MB", "big.pal", kMegabyte + 1,
       "export bat.kve --sheet t.png --palette big.pal", "big.pal: too large (over 1 MB)"},
      {"a name list over 1 MB", "names.txt", kMegabyte + 1, "export bat.kve --sheet t.png",
       "names.txt: too large (over 1 MB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> kept = file_bytes(c.file);
    { std::ofstream(c.file, std::ios::binary | std::ios::app); }
    fs::resize_file(c.file, c.size);  // sparse: the disk holds next to nothing
    const MeasuredRun run = measured(c.args);
    EXPECT_GT(run.peak_kilobytes, 0);
    const bool piped = contains(c.args, "<");
    EXPECT_LT(run.peak_kilobytes, kMostKilobytes + (piped ? kPipeLimitKilobytes : 0));
    if (c.message.empty()) {
      EXPECT_FALSE(contains(run.output, "too large")) << run.output;
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_TRUE(contains(run.output, c.message)) << run.output;
    }
    EXPECT_FALSE(fs::exists("x.kve"));
    EXPECT_FALSE(fs::exists("t.png"));
    if (kept.empty()) {
      fs::remove(c.file);
    } else {
      put_file(c.file, kept);
    }
  }
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's own reservations need more than the limit
  // Memory that runs out while a file within its limit is read is told as such.
  put_file("mid.png", "");
  fs::resize_file("mid.png", 60 * kMegabyte);
  const MeasuredRun run = measured("import mid.png --to x.kve", "ulimit -v 50000;");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "dabwick: mid.png: out of memory while reading it\n");
#endif
}

TEST_F(Commands, MessagesNameHostPathsWithSlashes) {
  struct Case {
    std::string args, message;
  };
  const Case cases[] = {
      {"import s.png --to nodir/sub/k.kve",
       "dabwick: nodir/sub/k.kve: could not be saved: no folder nodir/sub/\n"},
      {"export nodir/sub/bat.kve --sheet t.png", "dabwick: nodir/sub/bat.kve: not there\n"},
      {"export bat.kve --sheet bat/a1.spr",
       "dabwick: bat/a1.spr: would replace bat/a1.spr, which the export reads\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const CommandRun run = run_dabwick(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.message);
  }
}

// --- The editor --------------------------------------------------------------------------------

TEST(UserFiles, ARunWithoutADisplayOrWithAMistypedCommandEnds) {
  ScratchDir dir;
  save_enemy("bat");
  // Without the fix these would open an unseen window and run on; the timeout ends them.
  const std::string no_display = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 5";
  struct Case {
    std::string args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"", 1,
       "dabwick: no display (DISPLAY and WAYLAND_DISPLAY are unset); use --headless --script FILE "
       "for a run without a window\n"},
      {"bat", 1, "dabwick: no display"},  // an enemy named without its ending is still opened
      {"chek", 2,
       "dabwick: 'chek' is neither a command nor a file; the commands are check, export and "
       "import (try 'dabwick --help')\n"},
      {"exprot bat.kve", 2, "dabwick: 'exprot' is neither a command nor a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const BinaryRun run = run_binary(c.args, no_display);
    EXPECT_EQ(run.status, c.status);
    // SDL may add lines of its own before the program's.
    const size_t at = run.output.find("dabwick:");
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.substr(at, c.message.size()), c.message);
    if (c.message.back() == '\n') {
      EXPECT_EQ(run.output.substr(at), c.message);
    }
  }
}

TEST(UserFiles, SaveAsAsksBeforeReplacingTheImagesOfAFrameFolder) {
  const std::string kSaveAsBat = choose(kFileMenuX, 4) + typed("bat\r") + "wait 8\n";
  const std::string kDab = click(51, 41) + "wait 2\n";
  struct Case {
    const char* answer;
    std::string click;
    bool replaced;
  };
  const Case cases[] = {
      {"No", click(190, 112) + "wait 3\n", false},
      {"Yes", click(115, 112) + "wait 3\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ScratchDir dir;
    save_enemy("BAT");
    fs::remove("BAT.kve");  // the frame folder is left, with the images
    const auto images = tree("BAT");
    ASSERT_EQ(images.size(), 2u);
    ASSERT_EQ(run_headless(kPastTitle + kDab + kSaveAsBat + c.click), 0);
    EXPECT_EQ(fs::exists("BAT.kve"), c.replaced);
    EXPECT_EQ(tree("BAT") == images, !c.replaced);
  }
}

TEST(UserFiles, TheBrowserOpensNoOtherFileThanTheOneListed) {
  // A host name holding "\": read the editor's way it would name another file, in another
  // folder. Each listed alone, as the first row.
  struct Case {
    std::string listed, other;
  };
  const Case cases[] = {
      {"x\\bat.kve", "x\\bat"},
      {"x\\y\\deep.kve", "x\\y\\deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listed);
    ScratchDir dir;
    fs::create_directories("x/y");
    auto other = std::make_unique<Editor>();
    document_reset(*other);
    set_frame_px(*other, 0, 50, 40, 47);
    other->document_name = c.other;
    ASSERT_TRUE(save_document(*other).ok);
    put_file(c.listed, "not an enemy");
    auto ed = std::make_unique<Editor>();
    ASSERT_EQ(run_headless(
                  kPastTitle + choose(kFileMenuX, 2) + click(60, 67) + click(185, 157) + "wait 3\n",
                  ed.get()),
              0);
    EXPECT_EQ(frame_pixel(*ed, 0, 50, 40), 0) << "the other file was not opened";
    EXPECT_NE(ed->document_name, c.other);
  }
}

}  // namespace
