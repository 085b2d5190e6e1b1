// The headless backend: no window and no clock. Each frame end takes the script's next line at
// once, so a scripted run goes as fast as the editor can draw.
#include "platform/backends.h"

namespace {

class ScriptBackend : public DisplayBackend {
 public:
  explicit ScriptBackend(Script frames) { player_.frames = std::move(frames); }
  void end_frame(const Layer& screen, const DisplayPalette& palette, bool key_handler_installed,
                 FrameInput& input) override {
    if (!play_script_frame(player_, screen, palette, key_handler_installed, input))
      throw ScriptEnded{};
  }

 private:
  ScriptPlayer player_;
};

}  // namespace

std::unique_ptr<DisplayBackend> make_script_backend(Script frames) {
  return std::make_unique<ScriptBackend>(std::move(frames));
}
