// The program around the editor: command-line options, the script, the backend, start-up and
// the exit status.
#include "shell/program.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "core/confirm_box.h"
#include "core/editor.h"
#include "files/document_commands.h"
#include "files/recovery.h"
#include "files/settings_file.h"
#include "kit/view_settings.h"
#include "platform/backends.h"
#include "platform/config_files.h"
#include "platform/directory.h"
#include "platform/host_paths.h"
#include "platform/png_writer.h"
#include "platform/recovery_store.h"
#include "platform/script.h"
#include "platform/work_folder.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

namespace {

constexpr const char* kUsage =
    "Usage: dabwick [--script FILE [--headless]] [--record FILE] [--screenshot FILE.png]\n"
    "               [--recovery DIR] [--config DIR] [--desktop] [ENEMY.kve]\n"
    "\n"
    "Dabwick 1.0, the enemy editor for KV. With no option it opens its window and reads\n"
    "default.pal, dabwik.prf and the name list from the current directory; an enemy named\n"
    "in another folder that holds its own default.pal and dabwik.prf is worked on there.\n"
    "\n"
    "  ENEMY.kve              open this enemy after the title, as File > Open does\n"
    "  --script FILE          take the input from FILE, one line per frame (live input is\n"
    "                         ignored); the program ends when the script is used up\n"
    "  --headless             no window (needs --script)\n"
    "  --screenshot FILE.png  when the run ends, write the screen to FILE.png\n"
    "  --record FILE          write the live input of this run to FILE as a script\n"
    "  --recovery DIR         keep recovery copies of unsaved work in DIR (default: the\n"
    "                         folder dabwick/recovery of $XDG_STATE_HOME or ~/.local/state;\n"
    "                         a headless run keeps none without this option)\n"
    "  --config DIR           keep the view's choices (onion skin, empty pixels, grid) in\n"
    "                         DIR/view.ini (default: the folder dabwick of $XDG_CONFIG_HOME\n"
    "                         or ~/.config; a run from a script or recording keeps none\n"
    "                         without this option)\n"
    "  --desktop              as the desktop entry starts it: work in the folder\n"
    "                         dabwick/enemies of $XDG_DATA_HOME or ~/.local/share, made\n"
    "                         from the installed data on the first such start, and show\n"
    "                         the reason in a message box when the editor must end\n"
    "  --help                 show this text\n"
    "  --version              show the program's name and version\n"
    "  --                     what follows is the enemy, even if it starts with -\n"
    "\n"
    "Exit status: 0 after Quit or a used-up script, 1 after a fatal error, 2 for a bad\n"
    "option or script line.\n";

constexpr const char* kVersion = "dabwick 1.0\n";
// The name list the shipped settings file names, copied with it into a new work folder.
constexpr const char* kShippedNameList = "names.txt";

bool has_script(const ProgramOptions& o) {
  return !o.script_path.empty() || !o.script_text.empty();
}

// Combinations that cannot work; empty when the options fit together.
std::string option_conflict(const ProgramOptions& o) {
  if (o.headless && !has_script(o)) return "--headless needs --script FILE";
  if (!o.record_path.empty() && has_script(o))
    return "--record writes live input and cannot be used with --script";
  if (!o.record_path.empty() && o.headless) return "--record needs the window, not --headless";
  return {};
}

// The script text and its frames, or a message naming what is wrong.
bool load_script(const ProgramOptions& o, std::string& text, Script& frames, std::string& message) {
  text = o.script_text;
  if (text.empty() && !o.script_path.empty() && !read_host_file(o.script_path, text)) {
    message = "cannot read the script '" + o.script_path + "'";
    return false;
  }
  const std::string name = o.script_path.empty() ? "script" : o.script_path;
  return parse_script(text, name, frames, message);
}

// The editor may change directory (the file browser does); screenshots go where the user
// meant when the program started.
void anchor_shots(Script& frames) {
  frames.rename_shots([](const std::string& name) { return absolute_host_path(name); });
}

// The editor ends without Quit: the recovery copy that is due is written first. `status`, or 1
// with the reason on the standard error when the work could not be kept.
int end_keeping_copy(Editor& ed, int status) {
  const std::string failure = write_recovery_copy_now(ed);
  end_recovery(ed, false);
  if (failure.empty()) return status;
  std::fprintf(stderr, "dabwick: the recovery copy could not be written: %s\n", failure.c_str());
  return 1;
}

// The reason the editor ends, on the error stream; for a start from the desktop in a message
// box too.
void tell_end(Editor& ed, const std::string& reason) {
  std::fprintf(stderr, "dabwick: %s\n", reason.c_str());
  if (ed.reason_in_message_box && ed.gk.backend != nullptr)
    ed.gk.backend->show_message_box(kFatalBoxTitle, reason);
}

// Runs start-up (and with it the main loop) until the program ends; the status it ends with.
// An enemy named on the command line is opened between the two, as File > Open opens it: a
// failure shows its notice in the editor. A work folder made for this start is told first.
int run_to_end(Editor& ed, const std::string& open_path, const std::string& work_folder_made) {
  try {
    start_up_until_main_loop(ed);
    const std::string view_message = read_view_settings(ed);
    if (!view_message.empty()) std::fprintf(stderr, "dabwick: %s\n", view_message.c_str());
    if (!work_folder_made.empty())
      message_box_with_path(ed, "Your enemies are kept in", work_folder_made);
    offer_leftover_copies(ed);
    if (!open_path.empty()) open_named(ed, open_path);
    run_main_loop(ed);
  } catch (const ProgramExit& e) {
    end_recovery(ed, false);  // a fatal error; Quit has already let its copy go
    return e.status;
  } catch (const ScriptEnded&) {
    // The script is used up: the program ends at once and saves nothing. The recovery copy
    // that is due is written, so it stays as a crash a moment later would leave it.
    const int status = end_keeping_copy(ed, 0);
    shutdown_services(ed.gk);
    return status;
  } catch (const TerminationRequested& t) {
    const int status = end_keeping_copy(ed, 128 + t.signal);
    shutdown_services(ed.gk);
    return status;
  } catch (const std::exception& e) {
    tell_end(ed, e.what());
    return 1;
  }
  return 0;
}

// A file manager's "open with" starts the program in a folder of its own choosing. An enemy
// named in another folder is worked on in that folder when it is set up for the editor (the
// palette and the settings file beside the enemy): start-up reads them there, the file browser
// starts there, and the enemy is opened by its own name. Otherwise nothing changes. Every path
// of the options has been made absolute or read by now.
std::string settle_beside_enemy(const std::string& open_path) {
  const size_t cut = open_path.find_last_of('/');
  if (cut == std::string::npos || cut + 1 == open_path.size()) return open_path;
  const std::string folder = cut == 0 ? "/" : open_path.substr(0, cut);
  const std::string beside = open_path.substr(0, cut + 1);
  if (!file_exists(beside + kPaletteFile) || !file_exists(beside + kSettingsFile)) return open_path;
  return change_host_directory(folder) ? open_path.substr(cut + 1) : open_path;
}

// A start from the desktop entry (--desktop) is made in the home folder, which holds no palette
// or settings: unless the enemy it opens lies in a folder set up for the editor, it works in a
// folder of its own, made on the first such start from the installed data, and says so once
// (`made` is then the folder as shown). The enemy to open is made absolute; false with the
// reason when there is no folder to work in.
bool settle_desktop_start(ProgramOptions& options, std::string& made, std::string& failure) {
  std::string& open_path = options.open_path;
  const std::string absolute = open_path.empty() ? "" : absolute_host_path(open_path);
  const std::string beside = settle_beside_enemy(absolute);
  if (beside != absolute) {
    open_path = beside;
    return true;
  }
  const WorkFolder work = prepare_work_folder(
      options.data_folder.empty() ? installed_data_folder() : options.data_folder,
      {kPaletteFile, kSettingsFile, kShippedNameList});
  failure = work.failure;
  if (failure.empty() && !change_host_directory(work.path))
    failure = "cannot work in the folder " + work.path;
  if (!failure.empty()) {
    failure = "no folder to work in: " + failure;
    return false;
  }
  if (work.made) {
    made = work.shown;
    std::fprintf(stderr, "dabwick: your enemies are kept in %s\n", work.path.c_str());
  }
  open_path = absolute;
  return true;
}

// A recovery folder the user named but the editor cannot write is told at start-up: headless on
// the error stream, in a window by a message box after the title (offer_leftover_copies). The
// default folder, which nobody asked for, stays unmentioned, as it always was.
void report_unusable_recovery_folder(Editor& ed, const ProgramOptions& options) {
  std::string& unusable = ed.recovery.unusable;
  if (unusable.empty() || (!options.recovery_path.empty() && !options.headless)) return;
  if (!options.recovery_path.empty())
    std::fprintf(stderr, "dabwick: --recovery %s: not a folder the editor can write\n",
                 options.recovery_path.c_str());
  unusable.clear();
}

// An option's value: the next argument, or the part after "=".
bool option_value(int argc, char** argv, int& i, const std::string& arg, const std::string& name,
                  std::string& value) {
  if (arg == name) {
    if (i + 1 >= argc) return false;
    value = argv[++i];
    return !value.empty();
  }
  value = arg.substr(name.size() + 1);
  return !value.empty();
}

// A first word that is no option, no command and no file, and does not end like an enemy's
// name ("dabwick chek") is a command mistyped, not an enemy to open.
bool looks_like_a_mistyped_command(const std::string& word) {
  const std::string last = word.substr(word.find_last_of('/') + 1);
  if (last.empty() || last.find('.') != std::string::npos) return false;
  if (host_path_exists(word)) return false;
  return !file_exists(word + ".kve");  // Open adds the ending, whatever its case on disk
}

}  // namespace

int parse_options(int argc, char** argv, ProgramOptions& options, std::string& message) {
  options = ProgramOptions{};
  bool options_ended = false;  // after "--" every argument is the enemy, as the commands take it
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (options_ended || arg == "--") {
      if (!options_ended) {
        options_ended = true;
      } else if (options.open_path.empty()) {
        options.open_path = arg;
      } else {
        message = "unexpected argument '" + arg + "' (try 'dabwick --help')";
        return 2;
      }
      continue;
    }
    const std::string name = arg.substr(0, arg.find('='));
    std::string* target = name == "--script"       ? &options.script_path
                          : name == "--record"     ? &options.record_path
                          : name == "--screenshot" ? &options.screenshot_path
                          : name == "--recovery"   ? &options.recovery_path
                          : name == "--config"     ? &options.config_path
                                                   : nullptr;
    if (target != nullptr) {
      if (!option_value(argc, argv, i, arg, name, *target)) {
        message = "option '" + name + "' needs a file name";
        return 2;
      }
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--desktop") {
      options.desktop = true;
    } else if (arg == "--version") {
      std::fputs(kVersion, stdout);
      options.version_shown = true;
      return 1;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs("\n", stdout);
      return 1;
    } else if (arg.rfind('-', 0) != 0 && options.open_path.empty()) {
      if (i == 1 && looks_like_a_mistyped_command(arg)) {
        message = "'" + arg +
                  "' is neither a command nor a file; the commands are check, export and import "
                  "(try 'dabwick --help')";
        return 2;
      }
      options.open_path = arg;
    } else {
      message = (arg.rfind('-', 0) == 0 ? "unknown option '" : "unexpected argument '") + arg +
                "' (try 'dabwick --help')";
      return 2;
    }
  }
  message = option_conflict(options);
  if (!message.empty()) return 2;
  // The script is read and checked now, so a bad line stops the program before anything starts.
  if (!options.script_path.empty()) {
    Script frames;
    if (!load_script(options, options.script_text, frames, message)) return 2;
    options.script_frames = std::move(frames);
  }
  return 0;
}

int run_editor(ProgramOptions options, Editor* inspect) {
  survive_failed_writes();
  std::string message = option_conflict(options);
  std::string script_text;
  Script frames;
  const bool scripted = has_script(options);
  if (message.empty() && scripted) {
    if (options.script_frames)
      frames = std::move(*options.script_frames);
    else
      load_script(options, script_text, frames, message);
  }
  if (!message.empty()) {
    std::fprintf(stderr, "dabwick: %s\n", message.c_str());
    return 2;
  }
  anchor_shots(frames);
  const std::string screenshot =
      options.screenshot_path.empty() ? "" : absolute_host_path(options.screenshot_path);

  std::unique_ptr<DisplayBackend> backend =
      options.headless
          ? make_script_backend(std::move(frames))
          : make_window_backend(scripted ? &frames : nullptr, options.record_path, message);
  if (backend == nullptr) {
    std::fprintf(stderr, "dabwick: %s\n", message.c_str());
    return 1;
  }
  auto ed = std::make_unique<Editor>();
  ed->gk.backend = backend.get();
  ed->reason_in_message_box = options.desktop;
  std::string work_folder_made;
  if (options.desktop && !settle_desktop_start(options, work_folder_made, message)) {
    tell_end(*ed, message);
    return 1;
  }
  // A headless run keeps copies only where it is told to, so tests leave nothing behind.
  if (!options.headless || !options.recovery_path.empty()) {
    catch_termination_signals();
    start_recovery(*ed,
                   options.recovery_path.empty() ? default_recovery_root()
                                                 : absolute_host_path(options.recovery_path),
                   options.headless);
    report_unusable_recovery_folder(*ed, options);
  }
  // The view's choices are kept for a run at the keyboard; a scripted or recorded run starts
  // from none and keeps none, so that it replays as it was made, unless told where.
  const std::string config_folder =
      !options.config_path.empty()               ? absolute_host_path(options.config_path)
      : scripted || !options.record_path.empty() ? ""
                                                 : default_config_folder();
  if (!config_folder.empty()) ed->view_aids.settings_path = config_folder + "/" + kViewSettingsFile;
  const std::string open_path =
      options.desktop ? options.open_path : settle_beside_enemy(options.open_path);
  const int status = run_to_end(*ed, open_path, work_folder_made);
  ed->gk.backend = nullptr;
  ed->document_hold.release();  // the run is over: its enemy is open in no editor now
  // However the run ended (used up, Quit, a fatal error), its last screen is kept; a recorded
  // window run and its headless replay can so be compared screen for screen.
  if (!screenshot.empty() &&
      !write_screenshot(screenshot, ed->gk.layers[kScreenLayer], ed->gk.palette)) {
    std::fprintf(stderr, "dabwick: could not write the screenshot '%s'\n", screenshot.c_str());
  }
  if (inspect != nullptr) *inspect = std::move(*ed);
  return status;
}
