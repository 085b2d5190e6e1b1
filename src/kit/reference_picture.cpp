// Reading, fitting and switching the reference picture.
#include "kit/reference_picture.h"

#include <algorithm>

#include "core/confirm_box.h"
#include "core/view.h"
#include "effects/palette_match.h"
#include "files/file_browser.h"
#include "files/read_limits.h"
#include "kit/view_settings.h"
#include "platform/directory.h"
#include "platform/host_paths.h"
#include "platform/png_image.h"

namespace {

constexpr int kOpaqueFrom = 128;  // alpha from which a pixel of the picture shows

// The colour of picture pixel i as 8-bit red, green, blue and alpha.
Rgb8 colour_at(const PngPicture& p, size_t i, int& alpha) {
  if (p.indexed) {
    const size_t index = p.indices[i];
    if (index >= p.palette.size()) {
      alpha = 0;  // an index past the palette shows nothing
      return {};
    }
    alpha = p.alpha[index];
    return p.palette[index];
  }
  alpha = p.rgba[4 * i + 3];
  return {p.rgba[4 * i], p.rgba[4 * i + 1], p.rgba[4 * i + 2]};
}

std::vector<std::pair<std::string, std::string>>::iterator remembered(ViewAids& a,
                                                                      const std::string& enemy) {
  return std::find_if(a.remembered_references.begin(), a.remembered_references.end(),
                      [&](const auto& r) { return r.first == enemy; });
}

void remember(Editor& ed) {
  ViewAids& a = ed.view_aids;
  if (a.reference.enemy.empty()) return;  // an enemy not yet named is remembered once saved
  const auto it = remembered(a, a.reference.enemy);
  if (it != a.remembered_references.end()) a.remembered_references.erase(it);
  if (a.reference.shown) a.remembered_references.emplace_back(a.reference.enemy, a.reference.path);
  keep_view_settings(ed);
}

}  // namespace

std::string fit_reference_picture(const Palette& palette, const std::vector<uint8_t>& bytes,
                                  std::vector<uint8_t>& shades) {
  PngPicture p;
  std::string why;
  if (!decode_png(bytes, kReferencePixelLimit, p, why)) return why;
  if (p.width <= 0 || p.height <= 0) return "the picture has no pixels";
  // The longer side fills the frame; the shorter keeps the aspect, at least a pixel.
  const int w = p.width, h = p.height;
  const int fw = w >= h ? kReferenceSide : std::max(1, w * kReferenceSide / h);
  const int fh = h >= w ? kReferenceSide : std::max(1, h * kReferenceSide / w);
  const int ox = (kReferenceSide - fw) / 2, oy = (kReferenceSide - fh) / 2;
  DrawingColourMatch match(palette);
  std::vector<uint8_t> out(static_cast<size_t>(kReferenceSide * kReferenceSide), 0);
  for (int y = 0; y < fh; ++y)
    for (int x = 0; x < fw; ++x) {
      const size_t sx = static_cast<size_t>(x) * static_cast<size_t>(w) / static_cast<size_t>(fw);
      const size_t sy = static_cast<size_t>(y) * static_cast<size_t>(h) / static_cast<size_t>(fh);
      int alpha = 0;
      const Rgb8 c = colour_at(p, sy * static_cast<size_t>(w) + sx, alpha);
      if (alpha < kOpaqueFrom) continue;
      // Six bits a component, as the palette holds them, then half of that.
      out[static_cast<size_t>((oy + y) * kReferenceSide + ox + x)] =
          static_cast<uint8_t>(match.nearest((c.r >> 2) / 2, (c.g >> 2) / 2, (c.b >> 2) / 2));
    }
  shades = std::move(out);
  return "";
}

void choose_reference_picture(Editor& ed) {
  // The browser may move through folders; the enemy's own folder stays the current one.
  const std::string folder = host_current_directory();
  const std::string name = choose_file_dialog(ed, "*.png");
  const std::string host =
      name.empty() ? "" : absolute_host_path(host_path_for(name, NameCase::any));
  std::vector<uint8_t> bytes;
  const int read = name.empty() ? 0 : read_file_at_most(name, kPictureFileLimit, bytes);
  if (!folder.empty()) change_host_directory(folder);
  if (name.empty()) return;
  std::string why = read != 0 ? read_failure(read, kPictureFileLimit) : "";
  std::vector<uint8_t> shades;
  if (why.empty()) why = fit_reference_picture(ed.palette, bytes, shades);
  if (!why.empty()) {
    message_box(ed, "Could not read the picture:", name + ": " + why);
    return;
  }
  ReferenceImage& ref = ed.view_aids.reference;
  ref.loaded = ref.shown = true;
  ref.enemy = ed.document_name;
  ref.path = host;
  ref.shades = std::move(shades);
  remember(ed);
  redraw_canvas_view(ed);
}

void toggle_reference_picture(Editor& ed) {
  ReferenceImage& ref = ed.view_aids.reference;
  if (!ref.loaded) {
    choose_reference_picture(ed);
    return;
  }
  ref.shown = !ref.shown;
  remember(ed);
  redraw_canvas_view(ed);
}

void follow_reference_picture(Editor& ed) {
  ViewAids& a = ed.view_aids;
  if (a.reference.enemy == ed.document_name) return;
  const auto it = remembered(a, ed.document_name);
  // A picture chosen for an enemy not yet named stays with it when it is saved under a name.
  if (a.reference.enemy.empty() && a.reference.loaded && it == a.remembered_references.end()) {
    a.reference.enemy = ed.document_name;
    remember(ed);
    return;
  }
  const bool was_shown = a.reference.shown && a.reference.loaded;
  a.reference = ReferenceImage{};
  a.reference.enemy = ed.document_name;
  std::vector<uint8_t> bytes, shades;
  if (it != a.remembered_references.end() &&
      read_host_file_at_most(it->second, kPictureFileLimit, bytes) &&
      fit_reference_picture(ed.palette, bytes, shades).empty()) {
    a.reference.loaded = a.reference.shown = true;
    a.reference.path = it->second;
    a.reference.shades = std::move(shades);
  }
  if (was_shown || a.reference.shown) redraw_canvas_view(ed);
}
