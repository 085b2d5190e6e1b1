// Start-up in its fixed order, the palette file and the error handler.
#include "shell/startup.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/cells.h"
#include "core/view.h"
#include "files/read_limits.h"
#include "files/recovery.h"
#include "files/settings_file.h"
#include "platform/host_paths.h"
#include "shell/bitmaps.h"
#include "shell/canvas_view.h"
#include "shell/credits.h"
#include "shell/main_loop.h"
#include "shell/menu.h"
#include "shell/side_panels.h"

namespace {

constexpr int kFramesPerSecond = 70;

void console_line(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fputs("\n", stdout);
  std::fflush(stdout);
}

void bell() {
  std::fputc(7, stdout);
  std::fflush(stdout);
}

// " 53 ": numbers printed the way the console prints them, with a blank on each side.
std::string spaced_number(int n) { return " " + std::to_string(n) + " "; }

// Waits with the screen as it is; a script that runs out here still ends as an error.
void wait_seconds_or_key(Editor& ed, int seconds) {
  try {
    timed_wait_or_key(ed.gk, seconds * kFramesPerSecond);
  } catch (const ScriptEnded&) {
  }
}

// The messages name no folder and are kept as they are; one more line, on the error stream,
// tells where a start-up file was looked for: the folder the editor was started in.
std::string folder_searched(const std::string& file) {
  return "looked for '" + file + "' in " + host_current_directory();
}
void tell_folder_searched(const std::string& file) {
  std::fprintf(stderr, "dabwick: %s\n", folder_searched(file).c_str());
}

// The program ends on a fatal error: the screen as it is stays for five seconds or until a
// key, or, started from the desktop, the reason stays in a message box until it is closed.
void show_reason_before_the_end(Editor& ed, const std::vector<std::string>& reason) {
  if (!ed.reason_in_message_box || ed.gk.backend == nullptr) {
    wait_seconds_or_key(ed, 5);
    return;
  }
  std::string text;
  for (const std::string& line : reason) text += (text.empty() ? "" : "\n") + line;
  ed.gk.backend->show_message_box(kFatalBoxTitle, text);
}

// Before the palette has been read nothing is on the screen yet: the console is all there is.
[[noreturn]] void fail_before_palette(Editor& ed, int code) {
  bell();
  shutdown_services(ed.gk);
  std::vector<std::string> reason{" :(  error:" + spaced_number(code)};
  console_line(reason[0]);
  if (code == kFileNotFound) {
    console_line("Could not find 'default.pal'. ");
    console_line("Please make sure it is in the same directory as kved.exe");
    tell_folder_searched(kPaletteFile);
    reason = {"Could not find 'default.pal' (error " + std::to_string(code) + ").",
              folder_searched(kPaletteFile)};
  }
  show_reason_before_the_end(ed, reason);
  throw ProgramExit{1};
}

// `missing` names the start-up file whose absence led here, if one did.
[[noreturn]] void fail_after_palette(Editor& ed, int code, const std::string& missing = "") {
  bell();
  const std::string lines[3] = {"Sorry, but an error of type" + spaced_number(code) + "occured. ",
                                "Please e-mail me with the details",
                                std::string("at ") + kContactAddress};
  clear_layer(ed.gk, kScreenLayer);
  reset_clip_box(ed.gk);
  for (int i = 0; i < 3; ++i) {
    console_line(lines[i]);
    draw_text(ed.gk, kScreenLayer, lines[i], 0, 8 * i, kColourHighlight, 0);
  }
  std::vector<std::string> reason(lines, lines + 3);
  if (!missing.empty()) {
    tell_folder_searched(missing);
    reason.push_back(folder_searched(missing));
  }
  // Shown in the window until a key or five seconds, so the message can be read there too.
  show_reason_before_the_end(ed, reason);
  shutdown_services(ed.gk);
  throw ProgramExit{1};
}

// Which of the settings file and the name list it names is not there.
std::string missing_settings_file(const Editor& ed) {
  std::vector<uint8_t> bytes;
  if (read_whole_file(kSettingsFile, bytes) == kFileNotFound) return kSettingsFile;
  return ed.name_list_file.empty() ? "the name list" : ed.name_list_file;
}

// The error handler while the settings are read: as handle_error, and a missing file is
// remembered so that the fatal message its reads lead to can say where it was looked for.
void settings_error(Editor& ed, int code, std::string& missing) {
  if (code == kFileNotFound || code == kPathNotFound) {
    if (missing.empty()) missing = missing_settings_file(ed);
    return;
  }
  fail_after_palette(ed, code, missing);
}

void draw_title_screen(Editor& ed) {
  draw_text(ed.gk, kScreenLayer, "Dabwick 1.0", 104, 98, kColourWhite);
  draw_text(ed.gk, kScreenLayer, kCreditLine, 105, 110, kColourWhite);
  draw_text(ed.gk, kScreenLayer, "Enemy Editor for KV", 83, 150, kColourWhite);
}

}  // namespace

int read_palette_file(Palette& palette, const std::string& path) {
  std::vector<uint8_t> bytes;
  const int err = read_file_at_most(path, kTextFileLimit, bytes);
  if (err != kFileOk) return err;
  if (bytes.size() < 7) return kInputPastEnd;
  palette = Palette{};
  const size_t declared = bytes[5] | (bytes[6] << 8);
  const size_t count = std::min({declared, size_t{1536}, bytes.size() - 7});
  // The table is a memory image of 16-bit components; a trailing odd byte is a low byte alone.
  for (size_t i = 0; i < count; i += 2) {
    const size_t component = i / 2;
    const int high = i + 1 < count ? bytes[8 + i] : 0;
    const auto value = static_cast<int16_t>(bytes[7 + i] | (high << 8));
    Rgb6& e = palette.entries[component / 3];
    (component % 3 == 0 ? e.r : component % 3 == 1 ? e.g : e.b) = value;
  }
  return kFileOk;
}

void handle_error(Editor& ed, int code) {
  if (ed.startup_phase == 0) fail_before_palette(ed, code);
  if (code == kPathNotFound || code == kFileNotFound) return;
  fail_after_palette(ed, code);
}

void draw_editor_frame(Editor& ed) {
  GraphicsKit& gk = ed.gk;
  const int w = kColourWhite, ui = kUiLayer;
  draw_rect(gk, ui, 0, 0, 101, 101, w);
  // Vertical scroll bar with its arrows and separators.
  draw_rect(gk, ui, 101, 0, 109, 101, w);
  draw_line(gk, ui, 105, 2, 102, 5, w);
  draw_line(gk, ui, 105, 2, 108, 5, w);
  draw_line(gk, ui, 101, 8, 109, 8, w);
  draw_line(gk, ui, 101, 93, 109, 93, w);
  draw_line(gk, ui, 102, 96, 105, 99, w);
  draw_line(gk, ui, 108, 96, 105, 99, w);
  // Horizontal scroll bar.
  draw_rect(gk, ui, 0, 101, 101, 109, w);
  draw_line(gk, ui, 2, 105, 5, 102, w);
  draw_line(gk, ui, 2, 105, 5, 108, w);
  draw_line(gk, ui, 8, 101, 8, 109, w);
  draw_line(gk, ui, 93, 101, 93, 109, w);
  draw_line(gk, ui, 96, 102, 99, 105, w);
  draw_line(gk, ui, 96, 108, 99, 105, w);
  // Frame buttons: previous, play, next, stop.
  for (int i = 0; i < 4; ++i) draw_rect(gk, ui, 9 * i, 111, 9 * i + 9, 119, w);
  draw_line(gk, ui, 2, 115, 7, 113, w);
  draw_line(gk, ui, 2, 115, 7, 117, w);
  for (int x = 11; x <= 16; ++x) draw_line(gk, ui, x, 113 + (x - 11) / 2, x, 117 - (x - 11) / 2, w);
  draw_line(gk, ui, 25, 115, 20, 113, w);
  draw_line(gk, ui, 25, 115, 20, 117, w);
  fill_rect(gk, ui, 30, 114, 33, 116, w);
  draw_text(gk, ui, "Frame: ", 39, 112, w);
  draw_text(gk, ui, "0", 90, 112, w);
  draw_palette(ed);
  draw_rect(gk, ui, 21, 134, 86, 199, w);
  draw_sub_tool_grid(ed);
  draw_rect(gk, ui, 0, 185, 10, 195, w);
  draw_rect(gk, ui, 10, 185, 20, 195, w);
}

void start_up_until_main_loop(Editor& ed) {
  ed.startup_phase = 0;
  const int palette_error = read_palette_file(ed.palette, kPaletteFile);
  if (palette_error != kFileOk) handle_error(ed, palette_error);
  ed.startup_phase = 1;
  // Colour 112 outlines the pointer and the ants; it must stay nearly black whatever the file.
  ed.palette.entries[kColourDialog] = Rgb6{0, 0, 1};
  for (int i = 0; i < 256; ++i) {
    const Rgb6& e = ed.palette.entries[i];
    set_palette_entry(ed.gk, i, e.r, e.g, e.b);
  }
  ed.st.closed_on = ed.st.filled_on = ed.st.border_on = 1;
  ed.st.current_behaviour = 1;
  ed.st.current_colour = 47;
  const int init = init_services(ed.gk, 14);
  if (init != 0) {
    console_line(spaced_number(init));
    throw ProgramExit{1};
  }
  for (int layer = 0; layer <= 13; ++layer) clear_layer(ed.gk, layer);
  install_key_handler(ed.gk);
  draw_title_screen(ed);
  timed_wait_or_key(ed.gk, 2 * kFramesPerSecond);
  ed.settings_path = "\\" + current_directory() + "\\" + kSettingsFile;
  std::string missing;
  read_settings(ed, system_file_services(),
                [&ed, &missing](int code) { settings_error(ed, code, missing); });
  build_bitmaps(ed);
  draw_editor_frame(ed);
  build_brush_icons(ed);
  build_sub_tool_icons(ed);
  draw_tool_strip(ed);
  document_reset(ed);
  draw_menu_bar(ed);
  draw_options_panel(ed);
  ed.st.current_frame = 0;
  locate_frame(ed, 0);
  ed.st.zoom = 1;
  ed.st.scroll_x = ed.st.scroll_y = 0;
}

void start_up(Editor& ed) {
  start_up_until_main_loop(ed);
  offer_leftover_copies(ed);
  run_main_loop(ed);
}
