// Recovery folders as a crash, another editor or a stranger may leave them, each laid out from a
// real copy and then changed by hand: which leftover the start offers first, how its name is
// shown, which are taken for leftovers at all, and that odd names never stop the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/recovery.h"
#include "menu_script.h"
#include "shell/program.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

// The question's lines stand centred on x 160 from y 80, 9 apart, in the dialog page.
bool asks(const Editor& ed, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const int width = static_cast<int>(lines[i].size()) * 8;
    if (!shows_text(ed, kDialogLayer, lines[i], 160 - width / 2, 80 + 9 * static_cast<int>(i),
                    kColourWhite))
      return false;
  }
  return true;
}

// One copy as an editor leaves it when it ends without a save: the folder of its entry.
fs::path left_copy(const fs::path& root) {
  auto ed = started_editor();
  start_recovery(*ed, root.string(), true);
  ed->document_name = "BAT";
  play(*ed, "wait 1\n" + click(21, 21) + "wait 75\n");
  const fs::path folder = ed->recovery.folder;
  end_recovery(*ed, false);
  return folder;
}

void set_info(const fs::path& entry, const std::string& name, const std::string& time) {
  for (const auto& g : fs::directory_iterator(entry))
    if (g.is_directory())
      std::ofstream(g.path() / "info.txt") << "name=" << name << "\nfolder=\\x\nstarted_in=\\x\n"
                                           << "time=" << time << "\n";
}

// A leftover of its own process, named for it, holding a copy of `name` at `time`.
fs::path leftover(const fs::path& root, const fs::path& made, int process, const std::string& name,
                  const std::string& time) {
  const fs::path entry = root / ("dabwick-1700000000-" + std::to_string(process));
  fs::copy(made, entry, fs::copy_options::recursive);
  set_info(entry, name, time);
  return entry;
}

struct Start {
  int status = -1;
  std::unique_ptr<Editor> ed = std::make_unique<Editor>();
};

// The whole program, headless, started with --recovery ROOT; the script runs out while the
// first question waits.
Start start_with(const fs::path& root) {
  ProgramOptions o;
  o.headless = true;
  o.script_text = kKeyPastTitle + "wait 3\n";
  o.recovery_path = root.string();
  Start s;
  s.status = run_editor(o, s.ed.get());
  return s;
}

const std::string kNoQuestion = "";

TEST(RecoveryLeftovers, WhatTheStartOffers) {
  const std::string name29 = "\\" + std::string(24, 'D') + "\\BAT";  // 29 characters
  const std::string name30 = "\\" + std::string(25, 'D') + "\\BAT";  // 30
  ASSERT_EQ(name29.size(), 29u);
  struct Case {
    const char* what;
    std::function<void(const fs::path& root, const fs::path& made)> lay_out;
    std::string offered;  // the name shown in the first question, or kNoQuestion
  };
  const Case cases[] = {
      {"the newest of two first, whatever their folders' order",
       [](const fs::path& root, const fs::path& made) {
         leftover(root, made, 1, "\\A\\NEW", "200");
         leftover(root, made, 2, "\\A\\OLD", "100");
       },
       "\\A\\NEW"},
      {"and the other way round",
       [](const fs::path& root, const fs::path& made) {
         leftover(root, made, 1, "\\A\\OLD", "100");
         leftover(root, made, 2, "\\A\\NEW", "200");
       },
       "\\A\\NEW"},
      {"a name of 29 characters shown whole",
       [&](const fs::path& root, const fs::path& made) { leftover(root, made, 1, name29, "5"); },
       name29},
      {"one of 30 keeps its end",
       [&](const fs::path& root, const fs::path& made) { leftover(root, made, 1, name30, "5"); },
       "..." + name30.substr(30 - 26)},
      {"a time of 20 digits is no time, and the copy is still offered",
       [](const fs::path& root, const fs::path& made) {
         leftover(root, made, 1, "\\A\\BIG", std::string(20, '9'));
       },
       "\\A\\BIG"},
      {"a generation of 10 digits is none of the editor's: the entry is left alone",
       [](const fs::path& root, const fs::path& made) {
         const fs::path entry = leftover(root, made, 1, "\\A\\GEN", "5");
         fs::create_directory(entry / "g9999999999");
       },
       kNoQuestion},
      {"an entry whose time has 20 digits is not the editor's",
       [](const fs::path& root, const fs::path& made) {
         const fs::path entry = root / ("dabwick-" + std::string(20, '1') + "-1");
         fs::copy(made, entry, fs::copy_options::recursive);
         set_info(entry, "\\A\\ODD", "5");
       },
       kNoQuestion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const fs::path root = fs::path(dir.path()) / "copies", made = fs::path(dir.path()) / "made";
    fs::rename(left_copy(root), made);
    c.lay_out(root, made);
    const Start s = start_with(root);
    EXPECT_EQ(s.status, 0);
    if (c.offered.empty()) {
      EXPECT_NE(get_pixel(s.ed->gk, kScreenLayer, 160, 76), kColourDialog) << "a question is up";
    } else {
      EXPECT_TRUE(asks(*s.ed, {"Recover unsaved work?", c.offered}));
    }
  }
}

// An entry of the editor's own that holds no copy (it ended before the first was due) is
// removed at the next start, and nothing is offered.
TEST(RecoveryLeftovers, AnEmptyEntryIsRemoved) {
  ScratchDir dir;
  const fs::path root = fs::path(dir.path()) / "copies";
  const fs::path entry = left_copy(root);
  for (const auto& g : fs::directory_iterator(entry))
    if (g.is_directory()) fs::remove_all(g.path());
  ASSERT_TRUE(fs::exists(entry / "dabwick-recovery"));
  const Start s = start_with(root);
  EXPECT_EQ(s.status, 0);
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_NE(get_pixel(s.ed->gk, kScreenLayer, 160, 76), kColourDialog);
}

}  // namespace
