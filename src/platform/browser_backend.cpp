// The browser page: the display page drawn into the page's canvas (which the page scales by
// whole numbers, pixelated), pointer, buttons, wheel and keys from the page's events, and the
// 70 Hz frame clock. Every frame end yields to the browser (the build's Asyncify unwinds the
// editor's stack and winds it back), so the editor's own loops, modal ones included, run as
// they do in the window. The page's script (web/page.js) owns the canvas and the events; this
// side only calls the few functions it puts on Module.page. Built only for the browser.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

#include "platform/backends.h"
#include "platform/browser_page.h"
#include "platform/input_switch.h"
#include "platform/screen_changes.h"

namespace {

constexpr int kFramesPerSecond = 70;  // the retrace rate the editor's loops were paced by
constexpr int kMostEventsAFrame = 512;

// The events the page queues, as they come out of Module.page.takeEvents.
enum EventKind {
  kPointerMove = 1,  // a, b: the screen point
  kButtonDown,       // a: 0 left, 2 right (the DOM's numbering)
  kButtonUp,
  kKeyDown,  // a: USB usage number of the key, b: 1 for a repeat
  kKeyUp,
  kCharacter,  // a: a typed character, 32..126
  kWheel,      // a: notches, away from the user > 0
};

// clang-format off
EM_JS(void, page_present, (const uint8_t* rgba), {
  if (Module.page && Module.page.present) Module.page.present(rgba);
});
EM_JS(int, page_take_events, (int32_t* into, int most), {
  if (!Module.page || !Module.page.takeEvents) return 0;
  return Module.page.takeEvents(into, most);
});
EM_JS(void, page_set_title, (const char* title), {
  if (Module.page && Module.page.setTitle) Module.page.setTitle(UTF8ToString(title));
});
EM_JS(void, page_set_frame, (int frame), {
  if (Module.page && Module.page.setFrame) Module.page.setFrame(frame);
});
EM_JS(void, page_toggle_fullscreen, (), {
  if (Module.page && Module.page.toggleFullscreen) Module.page.toggleFullscreen();
});
// The page's own work that calls into the editor's code (reading an upload with start-up's
// readers), done here, between frames, where the code may be called: not while a frame end sleeps.
EM_JS(void, page_between_frames, (), {
  if (Module.page && Module.page.betweenFrames) Module.page.betweenFrames();
});
EM_JS(int, page_load_id, (), {
  if (!Module.page) return 1;
  if (!Module.page.loadId) Module.page.loadId = 1 + Math.floor(Math.random() * 2147483646);
  return Module.page.loadId;
});
// clang-format on

bool palette_equal(const DisplayPalette& a, const DisplayPalette& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  return true;
}

class BrowserBackend : public DisplayBackend {
 public:
  explicit BrowserBackend(Script* script) {
    if (script != nullptr) {
      player_.emplace();
      player_->frames = std::move(*script);
    }
    next_tick_ = emscripten_get_now();
  }
  void end_frame(const Layer& screen, const DisplayPalette& palette, bool key_handler_installed,
                 FrameInput& input) override {
    present(screen, palette);
    page_between_frames();
    wait_for_tick();
    take_events(key_handler_installed);
    if (!player_) return hand_over(key_handler_installed, input);
    // A scripted run in the page: the user only watches.
    if (!play_script_frame(*player_, screen, palette, key_handler_installed, input))
      throw ScriptEnded{};
  }
  void set_title(const std::string& title) override { page_set_title(title.c_str()); }
  void toggle_fullscreen() override { page_toggle_fullscreen(); }
  void set_shown_frame(int frame) override { page_set_frame(frame); }

 private:
  void present(const Layer& screen, const DisplayPalette& palette);
  void wait_for_tick();
  void take_events(bool key_handler_installed);
  void key(int usb_usage, bool down, bool repeat, bool key_handler_installed);
  void handle(const std::array<int32_t, 3>& event, bool key_handler_installed);
  void press(Switch& s) {
    s.press();
    order_.press();
  }
  void release(Switch& s) { s.release(order_.release()); }
  void hand_over(bool key_handler_installed, FrameInput& input);

  Layer shown_{};
  DisplayPalette shown_palette_{};
  bool drawn_ = false;
  std::vector<uint8_t> rgba_ = std::vector<uint8_t>(kLayerBytes * 4);
  double next_tick_ = 0;  // ms of the page's clock
  int mouse_x_ = 0, mouse_y_ = 0;
  Switch left_, right_, middle_;
  std::array<Switch, 128> keys_;
  PressOrder order_;       // this frame's presses and releases so far
  std::deque<int> typed_;  // delivered at this frame end
  int wheel_ = 0;
  std::vector<int32_t> events_ = std::vector<int32_t>(kMostEventsAFrame * 3);
  // Events taken from the page, in order, not yet handled: a press that had to wait for the
  // next frame (see PressOrder) and all that came after it.
  std::deque<std::array<int32_t, 3>> queued_;
  std::optional<ScriptPlayer> player_;
};

// The canvas is drawn only when the screen or the palette changed.
void BrowserBackend::present(const Layer& screen, const DisplayPalette& palette) {
  if (drawn_ && screen == shown_ && palette_equal(palette, shown_palette_)) return;
  // The canvas's pixels are bytes red, green, blue, alpha in memory order.
  const std::array<uint32_t, 256> colours =
      window_colours(palette, [](uint8_t r, uint8_t g, uint8_t b) {
        const uint8_t rgba[4] = {r, g, b, 255};
        uint32_t pixel = 0;
        std::memcpy(&pixel, rgba, sizeof pixel);
        return pixel;
      });
  for (int p = 0; p < kLayerBytes; ++p) std::memcpy(&rgba_[p * 4], &colours[screen[p]], 4);
  page_present(rgba_.data());
  shown_ = screen;
  shown_palette_ = palette;
  drawn_ = true;
}

// Sleeps (handing the page back to the browser) to the next tick of the 70 Hz clock; after a
// long stall (a hidden tab) the clock starts afresh rather than racing to catch up. Even a late
// frame yields once, so the page never stops answering.
void BrowserBackend::wait_for_tick() {
  const double tick = 1000.0 / kFramesPerSecond;
  const double now = emscripten_get_now();
  next_tick_ += tick;
  if (next_tick_ < now - tick) next_tick_ = now;
  emscripten_sleep(static_cast<unsigned>(std::max(0.0, next_tick_ - now)));
}

void BrowserBackend::key(int usb_usage, bool down, bool repeat, bool key_handler_installed) {
  const int code = pc_scan_code(usb_usage);
  if (!down) {
    if (code > 0) release(keys_[code]);
    return;
  }
  if (code > 0 && !repeat) press(keys_[code]);
  // The keys that type control characters; held, they repeat as typing does.
  if (!key_handler_installed) {
    constexpr int kEnter = 40, kEscape = 41, kBackspace = 42, kKeypadEnter = 88;
    if (usb_usage == kBackspace) typed_.push_back(8);
    if (usb_usage == kEnter || usb_usage == kKeypadEnter) typed_.push_back(13);
    if (usb_usage == kEscape) typed_.push_back(27);
  }
}

void BrowserBackend::handle(const std::array<int32_t, 3>& event, bool key_handler_installed) {
  const auto [kind, a, b] = event;
  switch (kind) {
    case kPointerMove:
      mouse_x_ = std::clamp(a, 0, kScreenWidth - 1);
      mouse_y_ = std::clamp(b, 0, kScreenHeight - 1);
      break;
    case kButtonDown:
    case kButtonUp: {
      Switch* button = a == 0 ? &left_ : a == 1 ? &middle_ : a == 2 ? &right_ : nullptr;
      if (button != nullptr) kind == kButtonDown ? press(*button) : release(*button);
      break;
    }
    case kKeyDown: key(a, true, b != 0, key_handler_installed); break;
    case kKeyUp: key(a, false, false, key_handler_installed); break;
    case kCharacter:
      // The editor's font and names are plain ASCII; other characters are not typed.
      if (!key_handler_installed && a >= 32 && a <= 126) typed_.push_back(a);
      break;
    case kWheel: wheel_ = std::clamp(wheel_ + a, -kMostWheelNotches, kMostWheelNotches); break;
    default: break;
  }
}

void BrowserBackend::take_events(bool key_handler_installed) {
  left_.start_frame();
  right_.start_frame();
  middle_.start_frame();
  for (Switch& k : keys_) k.start_frame();
  order_.start_frame();
  typed_.clear();
  wheel_ = 0;
  if (queued_.size() < kMostEventsAFrame) {
    const int count = page_take_events(events_.data(), kMostEventsAFrame);
    for (int i = 0; i < count; ++i)
      queued_.push_back({events_[i * 3], events_[i * 3 + 1], events_[i * 3 + 2]});
  }
  while (!queued_.empty()) {
    const std::array<int32_t, 3>& e = queued_.front();
    const bool a_press = e[0] == kButtonDown || (e[0] == kKeyDown && e[2] == 0);
    if (a_press && order_.press_waits()) break;
    handle(e, key_handler_installed);
    queued_.pop_front();
  }
}

void BrowserBackend::hand_over(bool key_handler_installed, FrameInput& input) {
  input.mouse_x = mouse_x_;
  input.mouse_y = mouse_y_;
  input.left = left_.down;
  input.right = right_.down;
  input.middle = middle_.down;
  for (int k = 0; k < 128; ++k) input.keys[k] = keys_[k].down;
  if (!key_handler_installed) input.typed.insert(input.typed.end(), typed_.begin(), typed_.end());
  input.wheel = wheel_;
}

}  // namespace

int browser_page_id() { return page_load_id(); }

std::unique_ptr<DisplayBackend> make_window_backend(Script* script, const std::string& record_path,
                                                    std::string& message) {
  if (!record_path.empty()) {
    message = "the page cannot record its input; --record needs the window";
    return nullptr;
  }
  return std::make_unique<BrowserBackend>(script);
}
