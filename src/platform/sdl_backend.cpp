// The window: the display page scaled by whole numbers into a resizable SDL2 window, live
// mouse and keyboard as the editor's input, and a 70 Hz clock like the display's retrace. The
// only file of the program that knows SDL.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <optional>

#include "platform/backends.h"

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

// Press and release both seen within one frame would vanish between two frame ends; such a
// release is held back one frame so the editor still sees the click.
struct Switch {
  bool down = false;
  bool pressed_this_frame = false;
  bool release_pending = false;

  void start_frame() {
    if (release_pending) down = false;
    release_pending = pressed_this_frame = false;
  }
  void press() {
    down = pressed_this_frame = true;
    release_pending = false;
  }
  void release() {
    if (pressed_this_frame)
      release_pending = true;
    else
      down = false;
  }
};

struct LiveInput {
  int mouse_x = 0, mouse_y = 0;
  Switch left, right;
  std::array<Switch, 128> keys;
  std::deque<int> typed;  // delivered at this frame end
  bool close = false;     // close button pressed since the last frame end
};

class WindowBackend : public DisplayBackend {
 public:
  WindowBackend() = default;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;
  ~WindowBackend() override;

  bool open(std::string& message);
  bool start_recording(const std::string& path, std::string& message);
  void use_script(std::vector<ScriptFrame> frames) {
    player_.emplace();
    player_->frames = std::move(frames);
  }
  void end_frame(const Layer& screen, const DisplayPalette& palette, bool key_handler_installed,
                 FrameInput& input) override;
  void set_title(const std::string& title) override {
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title.c_str());
  }

 private:
  SDL_Rect screen_rect() const;
  void present(const Layer& screen, const DisplayPalette& palette);
  void wait_for_tick();
  void pump_events(bool key_handler_installed);
  void handle_key(const SDL_KeyboardEvent& key, bool key_handler_installed);
  void move_pointer(int window_x, int window_y);
  void hand_over(bool key_handler_installed, FrameInput& input);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool sdl_started_ = false;
  std::array<uint32_t, kLayerBytes> pixels_{};
  Layer shown_{};  // the screen and palette the window shows now
  DisplayPalette shown_palette_{};
  bool redraw_ = true;  // the window lost its picture (exposed, resized)
  LiveInput live_;
  Uint64 tick_length_ = 1, next_tick_ = 0;
  std::optional<ScriptPlayer> player_;
  std::ofstream record_;
  ScriptRecorder recorder_;
};

WindowBackend::~WindowBackend() {
  if (record_.is_open()) record_ << finish_recording(recorder_) << std::flush;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (sdl_started_) SDL_Quit();
}

bool WindowBackend::open(std::string& message) {
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    message = std::string("could not start the display: ") + SDL_GetError();
    return false;
  }
  sdl_started_ = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour: crisp pixels
  window_ = SDL_CreateWindow("Dabwick 1.0", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * kDefaultScale, kScreenHeight * kDefaultScale,
                             SDL_WINDOW_RESIZABLE);
  if (window_ != nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ != nullptr)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
  if (texture_ == nullptr) {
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

// The largest whole-number scale that fits, centred; black bars fill the rest.
SDL_Rect WindowBackend::screen_rect() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const int scale = std::min(w / kScreenWidth, h / kScreenHeight);
  if (scale < 1) return SDL_Rect{0, 0, std::max(w, 1), std::max(h, 1)};  // smaller than 1x
  const int sw = kScreenWidth * scale, sh = kScreenHeight * scale;
  return SDL_Rect{(w - sw) / 2, (h - sh) / 2, sw, sh};
}

// An idle editor presents the same screen 70 times a second; only a change is drawn, so the
// idle window costs next to nothing.
void WindowBackend::present(const Layer& screen, const DisplayPalette& palette) {
  if (!redraw_ && screen == shown_ && palette_equal(palette, shown_palette_)) return;
  redraw_ = false;
  shown_ = screen;
  shown_palette_ = palette;
  std::array<uint32_t, 256> colours{};
  for (int i = 0; i < 256; ++i) {
    auto widen = [](int v) { return static_cast<uint32_t>(((v & 63) << 2) | ((v & 63) >> 4)); };
    colours[i] =
        0xFF000000u | widen(palette[i].r) << 16 | widen(palette[i].g) << 8 | widen(palette[i].b);
  }
  for (int i = 0; i < kLayerBytes; ++i) pixels_[i] = colours[screen[i]];
  SDL_UpdateTexture(texture_, nullptr, pixels_.data(), kScreenWidth * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect rect = screen_rect();
  SDL_RenderCopy(renderer_, texture_, nullptr, &rect);
  SDL_RenderPresent(renderer_);
}

// Sleeps to the next tick of the 70 Hz clock. Ticks are counted from the clock, not from the
// last wake-up, so a late wake-up shortens the next wait instead of slowing the editor down;
// after a long stall (a dragged window) the clock starts afresh rather than racing to catch up.
void WindowBackend::wait_for_tick() {
  Uint64 now = SDL_GetPerformanceCounter();
  if (now >= next_tick_ + tick_length_) {
    next_tick_ = now + tick_length_;
    return;
  }
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  while (now < next_tick_) {
    const Uint64 ms = ((next_tick_ - now) * 1000 + frequency - 1) / frequency;
    SDL_Delay(static_cast<Uint32>(std::max<Uint64>(ms, 1)));
    now = SDL_GetPerformanceCounter();
  }
  next_tick_ += tick_length_;
}

// Window coordinates to the 320 x 200 screen, through the letterbox, clamped to its edges.
void WindowBackend::move_pointer(int window_x, int window_y) {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const SDL_Rect r = screen_rect();
  const long ox = static_cast<long>(window_x) * ow / std::max(ww, 1) - r.x;
  const long oy = static_cast<long>(window_y) * oh / std::max(wh, 1) - r.y;
  const long x = ox < 0 ? 0 : ox * kScreenWidth / r.w;
  const long y = oy < 0 ? 0 : oy * kScreenHeight / r.h;
  live_.mouse_x = static_cast<int>(std::clamp<long>(x, 0, kScreenWidth - 1));
  live_.mouse_y = static_cast<int>(std::clamp<long>(y, 0, kScreenHeight - 1));
}

void WindowBackend::handle_key(const SDL_KeyboardEvent& key, bool key_handler_installed) {
  const int code = pc_scan_code(key.keysym.scancode);
  if (key.type == SDL_KEYDOWN) {
    if (code > 0 && !key.repeat) live_.keys[code].press();
    // The keys that type control characters; held, they repeat as typing does.
    if (!key_handler_installed) {
      const SDL_Scancode s = key.keysym.scancode;
      if (s == SDL_SCANCODE_BACKSPACE) live_.typed.push_back(8);
      if (s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER) live_.typed.push_back(13);
      if (s == SDL_SCANCODE_ESCAPE) live_.typed.push_back(27);
    }
  } else if (code > 0) {
    live_.keys[code].release();
  }
}

void WindowBackend::pump_events(bool key_handler_installed) {
  live_.left.start_frame();
  live_.right.start_frame();
  for (Switch& k : live_.keys) k.start_frame();
  live_.typed.clear();
  live_.close = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        live_.close = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
          redraw_ = true;
        break;
      case SDL_MOUSEMOTION:
        move_pointer(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        move_pointer(e.button.x, e.button.y);
        Switch* b = e.button.button == SDL_BUTTON_LEFT    ? &live_.left
                    : e.button.button == SDL_BUTTON_RIGHT ? &live_.right
                                                          : nullptr;
        if (b != nullptr) e.type == SDL_MOUSEBUTTONDOWN ? b->press() : b->release();
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        handle_key(e.key, key_handler_installed);
        break;
      case SDL_TEXTINPUT:
        // The editor's font and names are plain ASCII; other characters are not typed.
        if (!key_handler_installed)
          for (const char* c = e.text.text; *c != '\0'; ++c)
            if (*c >= 32 && *c <= 126) live_.typed.push_back(*c);
        break;
      default:
        break;
    }
  }
}

// Live input becomes the editor's input, and the recording's next frame.
void WindowBackend::hand_over(bool key_handler_installed, FrameInput& input) {
  FrameInput frame;
  frame.mouse_x = live_.mouse_x;
  frame.mouse_y = live_.mouse_y;
  frame.left = live_.left.down;
  frame.right = live_.right.down;
  for (int k = 0; k < 128; ++k) frame.keys[k] = live_.keys[k].down;
  if (!key_handler_installed) frame.typed = live_.typed;
  frame.close_requested = live_.close;
  if (record_.is_open()) record_ << record_frame(recorder_, frame) << std::flush;

  input.mouse_x = frame.mouse_x;
  input.mouse_y = frame.mouse_y;
  input.left = frame.left;
  input.right = frame.right;
  input.keys = frame.keys;
  input.typed.insert(input.typed.end(), frame.typed.begin(), frame.typed.end());
  if (frame.close_requested) input.close_requested = true;
}

void WindowBackend::end_frame(const Layer& screen, const DisplayPalette& palette,
                              bool key_handler_installed, FrameInput& input) {
  present(screen, palette);
  wait_for_tick();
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

}  // namespace

std::unique_ptr<DisplayBackend> make_window_backend(std::vector<ScriptFrame>* script,
                                                    const std::string& record_path,
                                                    std::string& message) {
  auto backend = std::make_unique<WindowBackend>();
  if (!backend->open(message)) return nullptr;
  if (!record_path.empty() && !backend->start_recording(record_path, message)) return nullptr;
  if (script != nullptr) backend->use_script(std::move(*script));
  return backend;
}
