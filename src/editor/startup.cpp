// Not built yet.
#include "editor/startup.h"

#include "editor/main_loop.h"

// Starts the services, then enters the endless main loop, which is left by a thrown ProgramExit.
const char* const kCreditLine = "";
const char* const kContactAddress = "";
void start_up(Editor& ed) { start_up_until_main_loop(ed); run_main_loop(ed); }
void start_up_until_main_loop(Editor& ed) { init_services(ed.gk, 14); }
void handle_error(Editor&, int) {}
// The throw comes last because nothing after it would run.
void shut_down(Editor& ed) { shutdown_services(ed.gk); throw ProgramExit{0}; }
int read_palette_file(Palette&, const std::string&) { return 53; }
void build_bitmaps(Editor&) {}
void build_brush_icons(Editor&) {}
