// The credits screen of the Edit menu: shown on black, without the editor screen or the
// pointer, until a mouse button or a key goes down. Items act on release, so no button is down
// when it opens.
#include "shell/credits.h"

#include <array>

#include "core/view.h"

const char* const kCreditLine = "by the Dabwick team";
const char* const kContactAddress = "dabwick-bugs@example.org";

namespace {

struct CreditLine {
  int x, y;
  const char* text;
};

constexpr std::array<CreditLine, 9> kCredits{{
    {104, 58, "Dabwick 1.0"},
    {105, 70, "by the Dabwick developers"},
    {87, 120, "Special thanks to:"},
    {67, 130, "the KV level makers,"},
    {67, 140, "everyone who drew"},
    {51, 150, "and tested the enemies"},
    {35, 170, "Updates will come out regularly,"},
    {31, 180, "Please e-mail me with suggestions"},
    {71, 190, nullptr},  // the contact address
}};

bool credits_left(const GraphicsKit& gk) {
  if (mouse_left_down(gk) != 0 || mouse_right_down(gk) != 0) return true;
  for (int code = 1; code <= 127; ++code)
    if (key_down(gk, code) != 0) return true;
  return false;
}

}  // namespace

void show_credits(Editor& ed) {
  GraphicsKit& gk = ed.gk;
  clear_layer(gk, kDialogLayer);
  for (const CreditLine& line : kCredits)
    draw_text(gk, kDialogLayer, line.text != nullptr ? line.text : kContactAddress, line.x, line.y,
              kColourWhite);
  do {
    copy_layer(gk, kDialogLayer, kScreenLayer);
  } while (!credits_left(gk));
}
