// The program as a whole: command-line options, the chosen backend, start-up and the exit status.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/script.h"

struct Editor;

struct ProgramOptions {
  std::string script_path;      // --script FILE: input from FILE, one state per frame
  std::string script_text;      // the same, given as text (tests)
  bool headless = false;        // --headless: no window
  std::string record_path;      // --record FILE: write the live input as a script
  std::string screenshot_path;  // --screenshot FILE.png: layer 0 when the script is used up
  std::string recovery_path;    // --recovery DIR: where recovery copies are kept
  std::string config_path;      // --config DIR: where view.ini keeps the view's choices
  std::string open_path;        // ENEMY: opened after the title as File > Open opens it
  bool desktop = false;        // --desktop: started by the desktop entry (a work folder of its own)
  std::string data_folder;     // the data a work folder is made from (default: the installed)
  bool version_shown = false;  // --version: the version was printed instead of the usage
  // The script's lines once parse_options has read and checked them, so a run parses them once.
  std::optional<Script> script_frames;
};

// 0 to run, 1 after --help (the editor's usage printed, then a blank line; the caller adds the
// commands' usage) or --version (version_shown), 2 for a bad option (message set). One argument
// that is not an option names the enemy to open.
int parse_options(int argc, char** argv, ProgramOptions& options, std::string& message);
// Runs the editor to its end and returns the exit status. `inspect`, when given, receives the
// editor as it was when the program ended (tests look at its state).
int run_editor(ProgramOptions options, Editor* inspect = nullptr);
