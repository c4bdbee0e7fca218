#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"

namespace pp {

void Text::SetText(std::string_view utf8) {
  if (utf8 == text_) return;
  text_.assign(utf8.data(), utf8.size());
  textChanged_ = true;
  DrawChanged();
}

uint64_t Text::outsideVersion() const {
  if (caret_) return kNeverKept;  // it blinks with the clock
  Font* f = font();
  return f ? f->atlas().version() : 0;
}

Font* Text::font() const {
  if (font_) return font_;
  FontLibrary* fonts = services().fonts;
  if (!fonts) return nullptr;
  return bold_ ? fonts->bold() : fonts->regular();
}

const TextLayout* Text::LayoutFor(Vec2 box) {
  Font* f = font();
  if (!f) return nullptr;
  const TextLayoutOptions& o = layoutOptions_;
  const bool same = !textChanged_ && layoutFont_ == f && layoutSize_ == fontSize_ &&
                    layoutBestFit_ == bestFitMin_ && o.box == box && o.align == alignment_ &&
                    o.wrap == wrap_ && o.lineSpacing == lineSpacing_;
  if (same) return &layout_;
  layoutOptions_.box = box;
  layoutOptions_.align = alignment_;
  layoutOptions_.wrap = wrap_;
  layoutOptions_.lineSpacing = lineSpacing_;
  auto layAt = [&](int size) {
    layoutOptions_.fontSize = static_cast<float>(size);
    f->Layout(text_, layoutOptions_, layout_);
    ++layouts_;
    drawnSize_ = size;
  };
  layAt(fontSize_);
  if (bestFitMin_ > 0 && layout_.overflows && fontSize_ > bestFitMin_) {
    // The largest size that fits: lo is known to fit (or is the floor), hi is known not to.
    int lo = bestFitMin_, hi = fontSize_;
    while (hi - lo > 1) {
      const int mid = lo + (hi - lo) / 2;
      layAt(mid);
      (layout_.overflows ? hi : lo) = mid;
    }
    if (drawnSize_ != lo) layAt(lo);
  }
  layoutFont_ = f;
  layoutSize_ = fontSize_;
  layoutBestFit_ = bestFitMin_;
  textChanged_ = false;
  uvsStale_ = true;
  return &layout_;
}

void Text::RefreshUvs(Font& font) {
  // Asking for a glyph may add it to the atlas, which moves the atlas's version; go round until
  // a pass adds nothing, so every kept position belongs to the atlas as it now is.
  for (int pass = 0; pass < 3; ++pass) {
    if (!uvsStale_ && uvAtlasVersion_ == font.atlas().version()) return;
    const uint64_t before = font.atlas().version();
    uvs_.resize(layout_.glyphs.size());
    for (size_t i = 0; i < layout_.glyphs.size(); ++i) {
      Vec2 uvMin, uvMax;
      if (font.GlyphUv(layout_.glyphs[i].codepoint, uvMin, uvMax)) {
        uvs_[i] = {uvMin.x, uvMin.y, uvMax.x, uvMax.y};
      } else {
        uvs_[i] = {0, 0, 0, -1};
      }
    }
    uvsStale_ = false;
    uvAtlasVersion_ = before == font.atlas().version() ? before : 0;
  }
}

void Text::Emit(DrawList2D& out, const UiPlacement& where) {
  const Color c = drawnColor();
  if (c.a <= 0.0f || fontSize_ <= 0 || where.degenerate()) return;
  Font* f = font();
  if (!f) return;
  const Rect& r = where.rect;
  const TextLayout* layout = LayoutFor({r.width, r.height});
  if (!layout) return;
  RefreshUvs(*f);
  const uint32_t rgba = c.ToRgba8();
  const Affine2D& m = where.toScreen;
  // Upright and unmirrored on the screen (every text the game shows): the glyphs are drawn once
  // into a picture at their screen pixels and shown as one quad until they change; its colour
  // tints it. Otherwise, or when the text is larger than a picture may be, glyph by glyph.
  const bool upright = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
  if (upright && EmitPicture(out, *f, where, rgba)) {
    if (caret_) EmitCaret(out, where, rgba);
    return;
  }
  EmitGlyphs(out, *f, where, rgba);
  if (caret_) EmitCaret(out, where, rgba);
}

bool Text::EmitPicture(DrawList2D& out, Font& f, const UiPlacement& where, uint32_t rgba) {
  glyphs_.Clear();
  EmitGlyphs(glyphs_, f, where, Color::White().ToRgba8());
  if (glyphs_.vertices.empty()) return true;  // nothing to show
  Vec2 lo = glyphs_.vertices[0].position, hi = lo;
  for (const Vertex2D& v : glyphs_.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // Even pixels, so the picture's texels fall on the screen's: its glyphs keep their place
  // within a pixel, the quad shows the texels exactly as they were drawn, and pixels are smoothed
  // in the same 2x2 groups as on the screen (the backend places pictures at even texels).
  const Vec2 origin{2 * std::floor(lo.x / 2), 2 * std::floor(lo.y / 2)};
  const int w = static_cast<int>(std::ceil(hi.x) - origin.x);
  const int h = static_cast<int>(std::ceil(hi.y) - origin.y);
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
  for (Vertex2D& v : glyphs_.vertices) v.position -= origin;
  picture_.Set(w, h, glyphs_);
  const float x1 = origin.x + static_cast<float>(w), y1 = origin.y + static_cast<float>(h);
  const Vec2 p[4] = {origin, {x1, origin.y}, {x1, y1}, {origin.x, y1}};
  out.AddPicture(p, rgba, &picture_);
  return true;
}

void Text::EmitGlyphs(DrawList2D& out, Font& f, const UiPlacement& where, uint32_t rgba) const {
  const Rect& r = where.rect;
  const Texture* atlas = &f.atlas();
  const Affine2D& m = where.toScreen;
  // The distance field's margin around each glyph is mostly empty: drawing only as much of it as
  // the edge's smoothing needs (a pixel and a half) saves a third of the text's fill.
  const float inset = std::max(0.0f, f.marginAt(static_cast<float>(drawnSize_)) - 1.5f);
  for (size_t i = 0; i < layout_.glyphs.size(); ++i) {
    const Vec4& uv = uvs_[i];
    if (uv.w < 0) continue;  // no glyph for it in the font
    const PlacedGlyph& g = layout_.glyphs[i];
    const float w = g.max.x - g.min.x, h = g.max.y - g.min.y;
    if (w <= 2 * inset || h <= 2 * inset) continue;
    const float du = (uv.z - uv.x) * inset / w, dv = (uv.w - uv.y) * inset / h;
    const float x0 = r.x + g.min.x + inset, y0 = r.y + g.min.y + inset;
    const float x1 = r.x + g.max.x - inset, y1 = r.y + g.max.y - inset;
    const Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
    // The glyph atlas stores rows bottom first: uvMin goes with the quad's lower-left corner.
    const float u0 = uv.x + du, v0 = uv.y + dv, u1 = uv.z - du, v1 = uv.w - dv;
    const Vec2 t[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    out.AddQuad(p, t, rgba, atlas, Fill2D::Sdf);
  }
}

void Text::EmitCaret(DrawList2D& out, const UiPlacement& where, uint32_t rgba) const {
  const Time* time = services().time;
  if (time && std::fmod(time->timeAsDouble(), 1.0) >= 0.5) return;  // blinks twice a second
  const Rect& r = where.rect;
  const float size = static_cast<float>(drawnSize_);
  float x, y0;
  if (!layout_.glyphs.empty()) {
    const PlacedGlyph& last = layout_.glyphs.back();
    x = last.max.x;
    y0 = (last.min.y + last.max.y) * 0.5f - size * 0.5f;
  } else {
    const int column = static_cast<int>(alignment_) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment_) / 3;     // upper, middle, lower
    x = column == 0 ? 0.0f : (column == 1 ? r.width * 0.5f : r.width);
    y0 = row == 0 ? r.height - size : (row == 1 ? (r.height - size) * 0.5f : 0.0f);
  }
  const float w = std::max(1.0f, size * 0.08f);
  const float x0 = r.x + x, x1 = x0 + w, ya = r.y + y0, yb = ya + size;
  const Affine2D& m = where.toScreen;
  const Vec2 p[4] = {m.Apply({x0, ya}), m.Apply({x1, ya}), m.Apply({x1, yb}), m.Apply({x0, yb})};
  const Vec2 t[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  out.AddQuad(p, t, rgba, nullptr, Fill2D::Textured);
}

}  // namespace pp
