// The inline number field: keys, the click that ends it, and its own compose.
#include "gamedata/inline_field.h"

#include <string_view>

#include "gamedata/dialog_pass.h"
#include "gamedata/number_field.h"

namespace {

constexpr int kEscKey = 1, kMinusKey = 12, kEqualsKey = 13, kBackspaceKey = 14, kEnterKey = 28,
              kKeypadMinusKey = 74, kKeypadPlusKey = 78;
constexpr std::string_view kBlankField = "  ";

enum class FieldEnd { editing, commit, cancel };

struct FieldEditor {
  std::string text{kBlankField};
  FieldTyping typing = FieldTyping::shifting;
  bool pressed_since_start = true;  // the press that opened the field has not been released
  bool key_held = false;            // a key of the field was down in the previous pass
};

bool is_sign_key(int code) {
  return code == kMinusKey || code == kEqualsKey || code == kKeypadMinusKey ||
         code == kKeypadPlusKey;
}

bool is_field_key(const FieldEditor& f, int code) {
  if (digit_of_scan_code(code) >= 0) return true;
  if (code == kEscKey || code == kBackspaceKey || code == kEnterKey) return true;
  return f.typing == FieldTyping::signed_digit && is_sign_key(code);
}

void take_digit(FieldEditor& f, int digit) {
  if (f.typing == FieldTyping::shifting) {
    f.text = shift_digit_in(f.text, digit);
  } else {
    f.text[1] = static_cast<char>('0' + digit);
  }
}

FieldEnd take_keys(FieldEditor& f, const PassInput& in) {
  for (int code = 2; code <= 11; ++code)
    if (in.keys[code]) take_digit(f, digit_of_scan_code(code));
  if (in.keys[kBackspaceKey]) f.text = kBlankField;
  if (f.typing == FieldTyping::signed_digit) {
    if (in.keys[kMinusKey] || in.keys[kKeypadMinusKey]) f.text[0] = '-';
    if (in.keys[kEqualsKey] || in.keys[kKeypadPlusKey]) f.text[0] = ' ';
  }
  if (in.keys[kEnterKey]) return FieldEnd::commit;
  if (in.keys[kEscKey]) return FieldEnd::cancel;
  return FieldEnd::editing;
}

// The panel lies on the UI page itself, so the field's loop shows that page and the pointer.
void compose_panel(Editor& ed) {
  copy_layer(ed.gk, kUiLayer, kComposeLayer);
  stamp_block(ed.gk, kComposeLayer, ed.st.pointer_x, ed.st.pointer_y, ed.bitmaps.pointer_images[0]);
  copy_layer(ed.gk, kComposeLayer, kScreenLayer);
}

FieldEnd run_pass(Editor& ed, FieldEditor& f) {
  PassInput in = sample_pass_input(ed.gk);
  ed.st.pointer_x = in.x;
  ed.st.pointer_y = in.y;
  ed.st.mouse_buttons = in.left ? 1 : 0;
  if (!in.left) f.pressed_since_start = false;
  compose_panel(ed);
  read_pass_keys(ed.gk, in);
  FieldEnd end = FieldEnd::editing;
  bool any_field_key = false;
  for (int code = 0; code < 128; ++code)
    if (in.keys[code] && is_field_key(f, code)) any_field_key = true;
  if (!f.key_held) end = take_keys(f, in);
  f.key_held = any_field_key;
  // A click elsewhere ends the edit: it keeps what was typed, or drops an untouched field.
  if (end == FieldEnd::editing && !f.pressed_since_start && in.left)
    end = f.text == kBlankField ? FieldEnd::cancel : FieldEnd::commit;
  return end;
}

}  // namespace

std::optional<std::string> edit_inline_field(Editor& ed, int x, int y, FieldTyping typing) {
  set_text_background_on(ed.gk);
  FieldEditor f;
  f.typing = typing;
  FieldEnd end = FieldEnd::editing;
  // Each pass shows the screen before it takes the keys and prints the text, so what was typed
  // appears on the next pass's screen.
  while (end == FieldEnd::editing) {
    end = run_pass(ed, f);
    draw_text(ed.gk, kUiLayer, f.text, x, y, kColourWhite);
  }
  set_text_background_off(ed.gk);
  if (end == FieldEnd::cancel) return std::nullopt;
  return f.text;
}
