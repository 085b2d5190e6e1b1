// The drawing, input and frame services every part of the editor uses: 15 pages of 320 x 200
// palette indices, the exact line, block grab and stamps, 8 x 8 text, palette entries, the
// retrace clock, pointer, buttons and the key table. Nothing here knows SDL or the operating
// system; a DisplayBackend (window or headless script) shows layer 0 and supplies input.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kLayerBytes = kScreenWidth * kScreenHeight;
constexpr int kLayerCount = 15;  // layer 0 is the display, 1..14 are off-screen pages

using Layer = std::array<uint8_t, kLayerBytes>;

// One palette entry as the display's colour table holds it: 6-bit components 0..63.
struct Rgb6 {
  int16_t r = 0, g = 0, b = 0;
};
using DisplayPalette = std::array<Rgb6, 256>;

// A grabbed block of pixels: u16 width * 8, u16 height, then the rows. The vector's size is the
// buffer's capacity; grab_block never writes past it and stamps never read past it.
struct SpriteBuffer {
  std::vector<uint8_t> bytes;
  SpriteBuffer() = default;
  explicit SpriteBuffer(size_t capacity_bytes) : bytes(capacity_bytes, 0) {}
};
int sprite_width(const SpriteBuffer& buffer);   // header width / 8
int sprite_height(const SpriteBuffer& buffer);  // header height
// Pointer to the first pixel byte (offset 4).
inline const uint8_t* sprite_pixels(const SpriteBuffer& b) { return b.bytes.data() + 4; }

struct ClipBox {
  int left = 0, top = 0, right = kScreenWidth - 1, bottom = kScreenHeight - 1;
};

enum class StampMode { transparent, solid };

// Input as it stands at the end of a frame. The backend fills it at every frame end.
struct FrameInput {
  int mouse_x = 0, mouse_y = 0;
  bool left = false, right = false;
  bool middle = false;           // only the view's pan reads it
  std::array<bool, 128> keys{};  // by PC set-1 make code, the raw state whatever the handler
  std::deque<int> typed;         // typed characters (8 Backspace, 13 Enter, 27 Esc) not yet taken
  bool close_requested = false;  // the window's close button was pressed
  int wheel = 0;  // notches the mouse wheel turned in this frame, away from the user > 0, not
                  // yet taken; every frame end starts it afresh at 0
};

// Shows the display and delivers input. The window and the headless script player implement it.
class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // A frame ends: show `screen` through `palette`, pace to the frame clock, and update `input`.
  // Typed characters are queued only while the key handler is removed. May throw ScriptEnded.
  virtual void end_frame(const Layer& screen, const DisplayPalette& palette,
                         bool key_handler_installed, FrameInput& input) = 0;
  // The window's title; a backend without a window keeps nothing.
  virtual void set_title(const std::string& title) { (void)title; }
  // Between a window and the whole screen (the same whole-number scaling); nothing headless.
  virtual void toggle_fullscreen() {}
  // The frame the editor shows, told whenever it changes: the page keeps it, to reopen the
  // enemy there after a reload. A window keeps nothing.
  virtual void set_shown_frame(int frame) { (void)frame; }
  // The system's message box over the window, until it is closed; nothing headless.
  virtual void show_message_box(const std::string& title, const std::string& text) {
    (void)title;
    (void)text;
  }
};

// Thrown at a frame end once a script has been used up; the program then ends with status 0.
struct ScriptEnded {};

// Thrown at a frame end once the program was asked to end by a signal (SIGTERM, SIGHUP, SIGINT).
struct TerminationRequested {
  int signal = 0;
};

// Thrown to end the program from anywhere (Quit, a fatal error, a failed start).
struct ProgramExit {
  int status = 0;
};

struct GraphicsKit {
  std::vector<Layer> layers = std::vector<Layer>(kLayerCount);
  ClipBox clip;
  StampMode stamp_mode = StampMode::transparent;
  uint8_t text_style = 0;       // bit 0 solid background, 1 bold, 2 italic, 3 underline
  uint8_t text_background = 0;  // colour behind glyphs while bit 0 is set
  DisplayPalette palette{};
  FrameInput input;
  bool key_handler_installed = false;
  // Keys already held when the key handler was installed: the key table shows them up until
  // they are released and pressed again, as a freshly installed handler only hears new presses.
  std::array<bool, 128> held_at_install{};
  std::array<bool, 128> keys_before{};  // the key table as it stood before the last frame end
  bool copied_to_screen_since_wait = false;
  DisplayBackend* backend = nullptr;  // null: frames end without display or new input
  std::string window_title = "Dabwick 1.0";
  int told_frame = -1;  // the frame last told to the backend
  long frames = 0;      // frame ends so far
};

// --- lifecycle -------------------------------------------------------------------------------
// 0 = ready (layers exist and are zero, clip box, stamp mode, text state at rest, mouse reset).
int init_services(GraphicsKit& gk, int offscreen_layers);
void shutdown_services(GraphicsKit& gk);

// --- pages ---------------------------------------------------------------------------------
// A copy into layer 0 ends a frame (the display shows it and input is sampled anew).
void copy_layer(GraphicsKit& gk, int source, int destination);
void copy_layer_transparent(GraphicsKit& gk, int source, int destination);
void clear_layer(GraphicsKit& gk, int layer);

// --- pixels and shapes --------------------------------------------------------------------
void set_pixel(GraphicsKit& gk, int layer, int x, int y, int colour);  // clipped
int get_pixel(const GraphicsKit& gk, int layer, int x, int y);         // not clipped
void draw_line(GraphicsKit& gk, int layer, int x1, int y1, int x2, int y2, int colour);
// Calls visit(x, y) for each point of the straight line from (x1, y1) to (x2, y2) in order,
// (x1, y1) first and (x2, y2) last: the stepping that draw_line writes, which reaches the
// user's images. Note the extra - 1 that starts the steep case and not the flat one.
template <typename Visit>
void visit_line_points(int x1, int y1, int x2, int y2, Visit&& visit) {
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x2 < x1 ? -1 : 1, sy = y2 < y1 ? -1 : 1;
  int x = x1, y = y1;
  if (dx >= dy) {
    int d = 2 * dy - dx;
    for (int n = 0; n <= dx; ++n) {
      visit(x, y);
      if (d < 0) {
        d += 2 * dy;
      } else {
        d += 2 * (dy - dx);
        y += sy;
      }
      x += sx;
    }
  } else {
    int d = 2 * dx - dy - 1;
    for (int n = 0; n <= dy; ++n) {
      visit(x, y);
      if (d < 0) {
        d += 2 * dx;
      } else {
        d += 2 * (dx - dy);
        x += sx;
      }
      y += sy;
    }
  }
}
void draw_rect(GraphicsKit& gk, int layer, int x1, int y1, int x2, int y2, int colour);
void fill_rect(GraphicsKit& gk, int layer, int x1, int y1, int x2, int y2, int colour);
void draw_ellipse(GraphicsKit& gk, int layer, int cx, int cy, int rx, int ry, int colour);
void set_clip_box(GraphicsKit& gk, int x1, int y1, int x2, int y2);
void reset_clip_box(GraphicsKit& gk);  // (0, 0)-(319, 199)

// --- blocks ------------------------------------------------------------------------------
void grab_block(const GraphicsKit& gk, int layer, int x1, int y1, int x2, int y2,
                SpriteBuffer& buffer);
void set_stamp_transparent(GraphicsKit& gk);
void set_stamp_solid(GraphicsKit& gk);
void stamp_block(GraphicsKit& gk, int layer, int x, int y, const SpriteBuffer& buffer);
void stamp_block_scaled(GraphicsKit& gk, int layer, int x, int y, const SpriteBuffer& buffer,
                        int new_width, int new_height);
// Turned clockwise by angle/256 of a turn and scaled by zoom/100 about the block's centre.
void stamp_block_rotated(GraphicsKit& gk, int layer, int x, int y, const SpriteBuffer& buffer,
                         int angle, int zoom);
// 256 * cos(2 pi k / 256) rounded, for k = 0..255 (the index is taken modulo 256).
int cosine_table(int index);

// --- text --------------------------------------------------------------------------------
constexpr int kCurrentStyle = 255;
void draw_text(GraphicsKit& gk, int layer, const std::string& text, int x, int y, int colour,
               int style = kCurrentStyle);
void set_text_background_on(GraphicsKit& gk);
void set_text_background_off(GraphicsKit& gk);
// The 8 x 8 glyphs, one byte per row, bit 7 leftmost.
extern const uint8_t kFont8x8[256][8];

// --- palette and clock ---------------------------------------------------------------------
void set_palette_entry(GraphicsKit& gk, int index, int red, int green, int blue);
void wait_retrace(GraphicsKit& gk, int count);
// Waits up to `frames` frames or until a key is pressed (or a character typed).
void timed_wait_or_key(GraphicsKit& gk, int frames);

// --- input -------------------------------------------------------------------------------
int read_mouse_x(const GraphicsKit& gk);
int read_mouse_y(const GraphicsKit& gk);
int mouse_left_down(const GraphicsKit& gk);   // -1 held, 0 up
int mouse_right_down(const GraphicsKit& gk);  // -1 held, 0 up
inline bool mouse_middle_down(const GraphicsKit& gk) { return gk.input.middle; }
// Gives the window a new title (nothing happens when it already has it).
void set_window_title(GraphicsKit& gk, const std::string& title);
void tell_shown_frame(GraphicsKit& gk, int frame);  // only a change reaches the backend
void install_key_handler(GraphicsKit& gk);
void remove_key_handler(GraphicsKit& gk);
int key_down(const GraphicsKit& gk, int scan_code);  // -1 held, 0 up; 0 while no handler
// True when the key went down at the last frame end (so once per press, whatever the repeat).
bool key_pressed(const GraphicsKit& gk, int scan_code);
bool any_key_down(const GraphicsKit& gk);   // raw state, for the timed waits
int next_typed_character(GraphicsKit& gk);  // -1 when none is waiting
bool close_requested(GraphicsKit& gk);      // takes the window's close request
int take_wheel(GraphicsKit& gk);            // takes the wheel's notches of this frame
void toggle_fullscreen(GraphicsKit& gk);    // the window fills the screen, or no more
