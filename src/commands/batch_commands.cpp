/*
 * Turns the words of a command line into one run of check, export, import or palette and gives the
 * process its exit status. run_batch_command sets up failed writes and signals first, then lets
 * run_command pick the command and turn an exception into a message and status 1. The status next
 * passes through with_results_written, which flushes the standard output and can make a success a
 * failure. A termination signal noted by then overrides both. is_batch_command is the gate in
 * front of all this, and run_command relies on it having said yes.
 */
#include "commands/batch_commands.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "commands/batch_check.h"
#include "commands/batch_export.h"
#include "commands/batch_import.h"
#include "commands/batch_palette.h"
#include "platform/directory.h"
#include "platform/recovery_store.h"

namespace {

// One literal joined from its lines and printed with fputs, so a percent sign in it would need no
// doubling. The ranges in it (1..42 columns, scale 1..8) are plain text: when a limit changes in
// the code, it must be changed here by hand too.
constexpr const char* kBatchUsage =
    "Commands (no window; results on the standard output, messages on the standard error):\n"
    "\n"
    "  dabwick check ENEMY.kve...\n"
    "      Reads each enemy as Open does and prints every problem, one a line:\n"
    "      FILE:LINE: message for the enemy file, FILE: a3.spr: message for a frame image.\n"
    "      Exit status 0 when all are clean, 1 when any has a problem.\n"
    "\n"
    "  dabwick export ENEMY.kve --sheet OUT.png [--data OUT.json] [--columns N]\n"
    "  dabwick export ENEMY.kve --frames 'OUT-{frame}.png' [--data OUT.json]\n"
    "  dabwick export ENEMY.kve --gif OUT.gif [--behaviour N [--moves [--stage WxH]]]\n"
    "  dabwick export ENEMY.kve --aseprite OUT.aseprite\n"
    "      Frames 0..F as indexed PNGs with the enemy's palette and colour 0 transparent:\n"
    "      --sheet    all in one picture, 100 x 100 cells left to right, then top to bottom\n"
    "      --columns  cells across the sheet (1..42; default: as few rows as keep the\n"
    "                 sheet within 4096 pixels)\n"
    "      --frames   one picture a frame; {frame} stands for its number, {frame1} for\n"
    "                 the number counted from 1, {frame:02} pads it to two digits\n"
    "      --data     a JSON (json-array layout) of the frames, the behaviours as\n"
    "                 animations and frame tags, the four boxes as slices, and the\n"
    "                 behaviours, named values and speed under \"kv\"\n"
    "      --filename-format F  the frames' names in the JSON: {title} the enemy's\n"
    "                 name, {frame} and {frame1} (default: '{title} {frame}'; for\n"
    "                 Phaser's Aseprite loader: '{frame}')\n"
    "      --format json-hash  the JSON's frames as an object by name, as pixi.js\n"
    "                 reads them (default: json-array, a list)\n"
    "      --tag-format F  the names of tags, animations and slices: {title} the\n"
    "                 enemy's name, {behaviour} what is named, last (default:\n"
    "                 '{title} {behaviour}', 'bat behaviour 1'; before: '{behaviour}')\n"
    "      --gif      an animated GIF of behaviour N's steps (without --behaviour: frames\n"
    "                 0..F), each shown for the enemy's speed, looping\n"
    "      --moves    with --gif and --behaviour: the behaviour as the game moves it, each\n"
    "                 step's frame carried on by its move a across and move b down on a\n"
    "                 stage it wraps around, boxes outlined (hit green, attack red)\n"
    "      --stage WxH  that stage's size (default: the smallest that holds one pass)\n"
    "      --aseprite the enemy as an Aseprite sprite (.aseprite or .ase): 100 x 100,\n"
    "                 indexed with the enemy's palette, a cel a frame, a tag a behaviour\n"
    "                 that plays a run of frames, a slice a box (named by --tag-format);\n"
    "                 import reads it back\n"
    "      --scale N  every pixel as N x N (1..8; not with --aseprite)\n"
    "      --palette FILE  the colours (default: default.pal beside the enemy, else here)\n"
    "      -b is another name for export. The files written are listed, one a line;\n"
    "      --sheet -, --gif - and --aseprite - write to the standard output instead.\n"
    "\n"
    "  dabwick import SHEET.png [--data SHEET.json] --to ENEMY.kve [--force]\n"
    "  dabwick import --frames 'IN-{frame}.png' [--data IN.json] --to ENEMY.kve [--force]\n"
    "  dabwick import SPRITE.aseprite --to ENEMY.kve [--force]\n"
    "  dabwick import - --to ENEMY.kve        (the sheet from the standard input)\n"
    "      Pictures become frames 0.. of the enemy, saved as Save saves it: the sheet's\n"
    "      100 x 100 cells in reading order (or the cells its JSON names), or one picture a\n"
    "      frame. A picture with the enemy's palette is taken index for index; any other\n"
    "      pixel by pixel: alpha below 128 is colour 0, else the nearest of colours 1..255.\n"
    "      --data     the boxes, behaviours, named values and speed come back too (the\n"
    "                 json-array or json-hash layout; without \"kv\", frame tags\n"
    "                 become behaviours)\n"
    "      --scale N  the pictures were exported at --scale N (default: the JSON's, else 1)\n"
    "      --palette FILE  the colours (default: default.pal beside the enemy, else here)\n"
    "      --force    replace an enemy that is there already (never a file being read)\n"
    "      An Aseprite sprite (.aseprite, .ase) of at most 100 x 100 and 42 frames: its\n"
    "      visible layers flattened (blend mode Normal), colours taken as a PNG's, tags\n"
    "      as behaviours and slices as boxes, as with a JSON.\n"
    "\n"
    "  dabwick palette [--from default.pal] --to FILE.gpl|FILE.pal|FILE.hex|FILE.act\n"
    "      The game's 256 colours for other paint programs: a GIMP palette (.gpl), a\n"
    "      JASC palette (.pal), one RRGGBB a line (.hex) or an Adobe colour table (.act).\n"
    "      --from FILE  the palette to write (default: default.pal here)\n"
    "\n"
    "Exit status of a command: 0 done, 1 refused or failed (the message says why), 2 for a\n"
    "bad command line.\n";

// "-b" and "--batch" are the batch-mode spelling sprite makers know for an export.
bool is_export(const std::string& word) {
  // Both is_batch_command and run_command ask this, so a spelling added here is let in and
  // dispatched alike.
  return word == "export" || word == "-b" || word == "--batch";
}

// The results are the command's product: if the standard output could not take them (a full
// disk, a closed pipe), the command has failed, whatever it found.
int with_results_written(int status) {
  // Both tests are needed: output is buffered, so a write that failed earlier shows only in
  // ferror, while bytes still held in the buffer fail only at the flush.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "dabwick: the results could not be written to the standard output\n");
  // Only a success is turned into 1. A check that found problems stays 1 and a bad command line
  // stays 2.
  return status == 0 ? 1 : status;
}

// args must not be empty and args[0] must have passed is_batch_command: the range from begin() + 1
// is invalid for an empty vector, and the dispatch below has no branch for an unknown word. With
// the command word alone, rest is empty and the command itself judges that.
int run_command(const std::vector<std::string>& args) {
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  const auto asks_help = [](const std::string& a) { return a == "--help" || a == "-h"; };
  // Help wins wherever it stands, before any option is parsed: "export a.kve --sheet --help"
  // prints the usage and ends with 0, although --help stands where the sheet's name belongs.
  if (std::find_if(rest.begin(), rest.end(), asks_help) != rest.end()) {
    std::fputs(batch_usage(), stdout);
    return 0;
  }
  try {
    if (is_export(args[0])) return run_export(rest);
    if (args[0] == "import") return run_import(rest);
    if (args[0] == "palette") return run_palette(rest);
    // What is left can only be "check", because is_batch_command lets in no other word. A command
    // added there without a branch here would run as check.
    return run_check(rest);
  } catch (const std::exception& e) {
    // Out of memory, say: the command stops with its message rather than without one.
    std::fprintf(stderr, "dabwick: %s\n", e.what());
    // This status still goes through with_results_written, so results printed before the exception
    // are flushed.
    return 1;
  }
}

}  // namespace

bool is_batch_command(const std::string& word) {
  return word == "check" || word == "import" || word == "palette" || is_export(word);
}

int run_batch_command(const std::vector<std::string>& args) {
  // An empty or unknown command gives 2 before any signal handling is changed, and prints nothing.
  if (args.empty() || !is_batch_command(args[0])) return 2;
  // A file-size limit or a closed pipe makes a write fail with an error, as in the editor.
  survive_failed_writes();
  // SIGTERM, SIGHUP and SIGINT are noted rather than obeyed at once, so that no command stops
  // half-way through replacing its files; check stops at the next enemy. The status is then
  // the one a process ended by the signal has.
  catch_termination_signals();
  // The flush is done before the signal is looked up, so a signal that arrives while the last
  // results are being written still counts.
  const int status = with_results_written(run_command(args));
  // SIGINT, number 2, gives 130 and SIGTERM, number 15, gives 143, even when the command had
  // finished with 0.
  if (const int signal = termination_signal(); signal != 0) return 128 + signal;
  return status;
}

// The text is a constant with static lifetime, so the pointer stays valid and is not to be freed.
const char* batch_usage() { return kBatchUsage; }
