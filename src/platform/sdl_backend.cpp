// The window: the display page scaled by whole numbers into a resizable SDL2 window, live
// mouse and keyboard as the editor's input, and a 70 Hz clock like the display's retrace. The
// pixels are the editor's own work: palette lookup and scaling straight into the window's
// surface, only where the screen changed, with no renderer or graphics card involved. The only
// file of the program that knows SDL.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/backends.h"
#include "platform/input_switch.h"
#include "platform/screen_changes.h"

// The key table below is indexed by USB usage numbers; SDL's scancodes are those numbers.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_KP_ENTER == 88 && SDL_SCANCODE_RALT == 230);

namespace {

bool palette_equal(const DisplayPalette& a, const DisplayPalette& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  return true;
}

constexpr int kDefaultScale = 3;
constexpr int kFramesPerSecond = 70;  // the retrace rate the editor's loops were paced by

struct LiveInput {
  int mouse_x = 0, mouse_y = 0;
  Switch left, right, middle;
  std::array<Switch, 128> keys;
  PressOrder order;       // this frame's presses and releases so far
  std::deque<int> typed;  // delivered at this frame end
  bool close = false;     // close button pressed since the last frame end
  int wheel = 0;          // wheel notches since the last frame end, away from the user > 0
};

class WindowBackend : public DisplayBackend {
 public:
  WindowBackend() = default;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;
  ~WindowBackend() override;

  bool open(std::string& message);
  bool start_recording(const std::string& path, std::string& message);
  void use_script(Script frames) {
    player_.emplace();
    player_->frames = std::move(frames);
  }
  void end_frame(const Layer& screen, const DisplayPalette& palette, bool key_handler_installed,
                 FrameInput& input) override;
  void set_title(const std::string& title) override {
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title.c_str());
  }
  void toggle_fullscreen() override;
  void show_message_box(const std::string& title, const std::string& text) override {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window_);
  }

 private:
  void place();
  void draw(const Layer& screen, ScreenRect r);
  bool present(const Layer& screen, const DisplayPalette& palette);
  void wait_for_tick(bool still);
  void pump_events(bool key_handler_installed);
  bool press_waits(const SDL_Event& e) const;
  void handle_event(const SDL_Event& e, bool key_handler_installed);
  void handle_key(const SDL_KeyboardEvent& key, bool key_handler_installed);
  void move_pointer(int window_x, int window_y);
  void hand_over(bool key_handler_installed, FrameInput& input);

  SDL_Window* window_ = nullptr;
  bool sdl_started_ = false;
  // The window's pixels (SDL's, renewed on every resize), or null until fetched. When they are
  // not 32-bit, the screen is scaled into `shadow_` and SDL converts it on the way.
  SDL_Surface* surface_ = nullptr;
  SDL_Surface* shadow_ = nullptr;
  ScreenPlacement placement_;
  std::array<uint32_t, 256> colours_{};  // palette index to window pixel value
  Layer shown_{};                        // the screen and palette the window shows now
  DisplayPalette shown_palette_{};
  bool redraw_ = true;  // the window lost its picture (exposed, resized) or has none yet
  LiveInput live_;
  Uint64 tick_length_ = 1, next_tick_ = 0;
  int passes_since_woken_ = 0;  // frames since input last woke the clock early
  // Events taken from SDL, in order, not yet handled: those waited for first, then a press that
  // had to wait for the next frame and all that came after it.
  std::deque<SDL_Event> queued_;
  std::optional<ScriptPlayer> player_;
  std::ofstream record_;
  ScriptRecorder recorder_;
};

WindowBackend::~WindowBackend() {
  if (record_.is_open()) record_ << finish_recording(recorder_) << std::flush;
  if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (sdl_started_) SDL_Quit();
}

// SDL falls back to a video driver that shows nothing when no display can be reached; a window
// there would run unseen for ever. Asked for by name (SDL_VIDEODRIVER), such a driver is used.
std::string no_display() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return "";
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver != nullptr ? driver : "";
  if (name != "offscreen" && name != "dummy") return "";
  const bool unset = std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
  return std::string("no display (") +
         (unset ? "DISPLAY and WAYLAND_DISPLAY are unset"
                : "the display named could not be opened") +
         "); use --headless --script FILE for a run without a window";
}

bool WindowBackend::open(std::string& message) {
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    message = std::string("could not start the display: ") + SDL_GetError();
    return false;
  }
  sdl_started_ = true;
  if (const std::string why = no_display(); !why.empty()) {
    message = why;
    return false;
  }
  // The window's own pixel buffer, not a texture behind SDL's back: the editor scales the few
  // pixels that change itself, cheaper than any trip through a graphics library.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow("Dabwick 1.0", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * kDefaultScale, kScreenHeight * kDefaultScale,
                             SDL_WINDOW_RESIZABLE);
  if (window_ != nullptr) surface_ = SDL_GetWindowSurface(window_);
  if (surface_ == nullptr) {
    message = std::string("could not open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  SDL_ShowCursor(SDL_DISABLE);  // the editor draws its own pointer
  SDL_StartTextInput();
  tick_length_ = std::max<Uint64>(1, SDL_GetPerformanceFrequency() / kFramesPerSecond);
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  move_pointer(x, y);
  return true;
}

bool WindowBackend::start_recording(const std::string& path, std::string& message) {
  record_.open(path, std::ios::binary | std::ios::trunc);
  if (!record_) {
    message = "could not write the recording '" + path + "'";
    return false;
  }
  record_ << "# Input recorded by Dabwick 1.0; replay it with: dabwick --script FILE\n";
  return true;
}

// Fetches the window's pixels afresh (a resize replaces them) and places the screen in them:
// the largest whole-number scale that fits, centred.
void WindowBackend::place() {
  surface_ = SDL_GetWindowSurface(window_);
  if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  if (surface_ == nullptr) return;
  if (surface_->format->BytesPerPixel != 4) {
    shadow_ =
        SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (shadow_ == nullptr) surface_ = nullptr;
  }
  if (surface_ != nullptr) placement_ = place_screen(surface_->w, surface_->h);
}

// Scales rectangle `r` of the screen into the window's pixels (or the shadow's).
void WindowBackend::draw(const Layer& screen, ScreenRect r) {
  SDL_Surface* target = shadow_ != nullptr ? shadow_ : surface_;
  const bool lock = SDL_MUSTLOCK(target);
  if (lock && SDL_LockSurface(target) != 0) return;
  scale_into(screen, colours_, r, placement_, static_cast<uint32_t*>(target->pixels),
             target->pitch / 4, target->w, target->h);
  if (lock) SDL_UnlockSurface(target);
}

// Only what changed since the last frame is drawn and sent: a still screen costs nothing, and a
// pointer move two small rectangles. A new palette or a lost picture redraws the whole window,
// black bars included.
// Returns false when the window already showed the screen.
bool WindowBackend::present(const Layer& screen, const DisplayPalette& palette) {
  const bool new_palette = !palette_equal(palette, shown_palette_);
  if (!redraw_ && !new_palette && screen == shown_) return false;
  if (redraw_ || surface_ == nullptr) place();
  if (surface_ == nullptr) return true;  // no pixels to draw into now; the next frame tries again
  SDL_Surface* target = shadow_ != nullptr ? shadow_ : surface_;
  if (redraw_ || new_palette)
    colours_ = window_colours(palette, [&](uint8_t r, uint8_t g, uint8_t b) {
      return SDL_MapRGB(target->format, r, g, b);
    });
  std::vector<ScreenRect> rects;
  if (redraw_ || new_palette) {
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    rects.push_back({0, 0, kScreenWidth, kScreenHeight});
  } else {
    rects = changed_rects(shown_, screen);
  }
  std::vector<SDL_Rect> window_rects;
  const int s = placement_.scale;
  for (const ScreenRect& r : rects) {
    draw(screen, r);
    SDL_Rect w{placement_.x + r.x * s, placement_.y + r.y * s, r.w * s, r.h * s};
    SDL_Rect cut{};
    const SDL_Rect all{0, 0, surface_->w, surface_->h};
    if (SDL_IntersectRect(&w, &all, &cut)) window_rects.push_back(cut);
  }
  if (shadow_ != nullptr)
    for (SDL_Rect& r : window_rects) {
      SDL_Rect to = r;
      SDL_BlitSurface(shadow_, &r, surface_, &to);
    }
  const bool whole = redraw_ || new_palette;
  redraw_ = false;
  shown_ = screen;
  shown_palette_ = palette;
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!window_rects.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, window_rects.data(),
                                 static_cast<int>(window_rects.size()));
  }
  return true;
}

// What the user does, and what the window must show again at once.
bool wakes_the_clock(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return true;
    case SDL_KEYDOWN:
      return e.key.repeat == 0;  // a held key's repeats change nothing in the key table
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_EXPOSED ||
             e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    default: return false;
  }
}

// Sleeps to the next tick of the 70 Hz clock. Ticks are counted from the clock, not from the
// last wake-up, so a late wake-up shortens the next wait instead of slowing the editor down;
// after a long stall (a dragged window) the clock starts afresh rather than racing to catch up.
//
// While the screen stands still, the first input ends the wait at once and the clock starts
// afresh from there, so a pointer at rest answers a move within a pass's time instead of half a
// tick on average. Input that goes on keeps to the clock (it is read at each tick, as fresh as
// it comes), and the clock is woken so at most once every kWakeSpacing frames: the counted
// delays of the editor keep their length however the input comes.
void WindowBackend::wait_for_tick(bool still) {
  constexpr int kWakeSpacing = 5;
  ++passes_since_woken_;
  Uint64 now = SDL_GetPerformanceCounter();
  if (now >= next_tick_ + tick_length_) {
    next_tick_ = now + tick_length_;
    return;
  }
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const bool may_wake = still && passes_since_woken_ >= kWakeSpacing;
  while (now < next_tick_) {
    const Uint64 ms = ((next_tick_ - now) * 1000 + frequency - 1) / frequency;
    const int wait = static_cast<int>(std::max<Uint64>(ms, 1));
    SDL_Event e;
    if (!may_wake) {
      SDL_Delay(static_cast<Uint32>(wait));
    } else if (SDL_WaitEventTimeout(&e, wait) == 1) {
      queued_.push_back(e);
      if (wakes_the_clock(e)) {
        next_tick_ = SDL_GetPerformanceCounter() + tick_length_;
        passes_since_woken_ = 0;
        return;
      }
    }
    now = SDL_GetPerformanceCounter();
  }
  next_tick_ += tick_length_;
}

// Window coordinates to the 320 x 200 screen, through the letterbox, clamped to its edges.
void WindowBackend::move_pointer(int window_x, int window_y) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const int ow = surface_ != nullptr ? surface_->w : ww;
  const int oh = surface_ != nullptr ? surface_->h : wh;
  const ScreenPlacement p = place_screen(ow, oh);
  const long ox = static_cast<long>(window_x) * ow / std::max(ww, 1) - p.x;
  const long oy = static_cast<long>(window_y) * oh / std::max(wh, 1) - p.y;
  const long x = ox < 0 ? 0 : ox / p.scale;
  const long y = oy < 0 ? 0 : oy / p.scale;
  live_.mouse_x = static_cast<int>(std::clamp<long>(x, 0, kScreenWidth - 1));
  live_.mouse_y = static_cast<int>(std::clamp<long>(y, 0, kScreenHeight - 1));
}

void WindowBackend::handle_key(const SDL_KeyboardEvent& key, bool key_handler_installed) {
  const int code = pc_scan_code(key.keysym.scancode);
  if (key.type == SDL_KEYDOWN) {
    if (code > 0 && !key.repeat) {
      live_.keys[code].press();
      live_.order.press();
    }
    // The keys that type control characters; held, they repeat as typing does.
    if (!key_handler_installed) {
      const SDL_Scancode s = key.keysym.scancode;
      if (s == SDL_SCANCODE_BACKSPACE) live_.typed.push_back(8);
      if (s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER) live_.typed.push_back(13);
      if (s == SDL_SCANCODE_ESCAPE) live_.typed.push_back(27);
    }
  } else if (code > 0) {
    live_.keys[code].release(live_.order.release());
  }
}

void WindowBackend::handle_event(const SDL_Event& e, bool key_handler_installed) {
  switch (e.type) {
    case SDL_QUIT: live_.close = true; break;
    case SDL_WINDOWEVENT:
      // A resize replaces the window's pixels; the others lose the picture shown.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) surface_ = nullptr;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
        redraw_ = true;
      break;
    case SDL_MOUSEMOTION: move_pointer(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      move_pointer(e.button.x, e.button.y);
      Switch* b = e.button.button == SDL_BUTTON_LEFT     ? &live_.left
                  : e.button.button == SDL_BUTTON_RIGHT  ? &live_.right
                  : e.button.button == SDL_BUTTON_MIDDLE ? &live_.middle
                                                         : nullptr;
      if (b == nullptr) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        b->press();
        live_.order.press();
      } else {
        b->release(live_.order.release());
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      live_.wheel = std::clamp(live_.wheel + notches, -kMostWheelNotches, kMostWheelNotches);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: handle_key(e.key, key_handler_installed); break;
    case SDL_TEXTINPUT:
      // The editor's font and names are plain ASCII; other characters are not typed.
      if (!key_handler_installed)
        for (const char* c = e.text.text; *c != '\0'; ++c)
          if (*c >= 32 && *c <= 126) live_.typed.push_back(*c);
      break;
    default: break;
  }
}

// A key or button press that would come after a release of this frame (see PressOrder).
bool WindowBackend::press_waits(const SDL_Event& e) const {
  const bool key = e.type == SDL_KEYDOWN && e.key.repeat == 0;
  const bool button = e.type == SDL_MOUSEBUTTONDOWN;
  return (key || button) && live_.order.press_waits();
}

void WindowBackend::pump_events(bool key_handler_installed) {
  // Events held over for later frames are few (a hand or a macro pad sends a press or two a
  // frame); the bound only keeps a runaway sender from growing the queue without end.
  constexpr size_t kMostQueued = 4096;
  live_.left.start_frame();
  live_.right.start_frame();
  live_.middle.start_frame();
  for (Switch& k : live_.keys) k.start_frame();
  live_.order.start_frame();
  live_.typed.clear();
  live_.close = false;
  live_.wheel = 0;
  SDL_Event e;
  while (queued_.size() < kMostQueued && SDL_PollEvent(&e)) queued_.push_back(e);
  while (!queued_.empty() && !press_waits(queued_.front())) {
    handle_event(queued_.front(), key_handler_installed);
    queued_.pop_front();
  }
}

// Live input becomes the editor's input, and the recording's next frame.
void WindowBackend::hand_over(bool key_handler_installed, FrameInput& input) {
  FrameInput frame;
  frame.mouse_x = live_.mouse_x;
  frame.mouse_y = live_.mouse_y;
  frame.left = live_.left.down;
  frame.right = live_.right.down;
  frame.middle = live_.middle.down;
  for (int k = 0; k < 128; ++k) frame.keys[k] = live_.keys[k].down;
  if (!key_handler_installed) frame.typed = live_.typed;
  frame.close_requested = live_.close;
  frame.wheel = live_.wheel;
  if (record_.is_open()) record_ << record_frame(recorder_, frame) << std::flush;

  input.mouse_x = frame.mouse_x;
  input.mouse_y = frame.mouse_y;
  input.left = frame.left;
  input.right = frame.right;
  input.middle = frame.middle;
  input.keys = frame.keys;
  input.typed.insert(input.typed.end(), frame.typed.begin(), frame.typed.end());
  input.wheel = frame.wheel;
  if (frame.close_requested) input.close_requested = true;
}

void WindowBackend::end_frame(const Layer& screen, const DisplayPalette& palette,
                              bool key_handler_installed, FrameInput& input) {
  const bool still = !present(screen, palette);
  wait_for_tick(still);
  pump_events(key_handler_installed);
  if (!player_) {
    hand_over(key_handler_installed, input);
    return;
  }
  // A scripted run in the window: the user only watches, and closing the window stops it.
  if (live_.close) throw ProgramExit{0};
  if (!play_script_frame(*player_, screen, palette, key_handler_installed, input))
    throw ScriptEnded{};
}

// Desktop fullscreen: the window takes the screen as it is set, and the editor's screen is
// scaled into it by the largest whole number that fits, letterboxed, as in any window size.
void WindowBackend::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                    SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  surface_ = nullptr;  // new pixels, of the new size
  redraw_ = true;
}

}  // namespace

std::unique_ptr<DisplayBackend> make_window_backend(Script* script, const std::string& record_path,
                                                    std::string& message) {
  auto backend = std::make_unique<WindowBackend>();
  if (!backend->open(message)) return nullptr;
  if (!record_path.empty() && !backend->start_recording(record_path, message)) return nullptr;
  if (script != nullptr) backend->use_script(std::move(*script));
  return backend;
}
