/*
 * Turns an image into textured quads in its element's local space, each mapped to the screen by
 * the placement's transform. Emit picks the path: a bordered sprite of the sliced type goes to
 * EmitSliced for up to nine quads, and everything else becomes one quad, first shrunk to the
 * sprite's shape if asked, then cut to the fill amount. The setters report a change only when the
 * drawing can differ, which lets the canvas keep its triangles.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/DrawList2D.h"

namespace pp {
namespace {

// A local rectangle and its texture rectangle (v grows from the first row down) as one quad.
void AddRect(DrawList2D& out, const Affine2D& m, float x0, float y0, float x1, float y1, float u0,
             float vBottom, float u1, float vTop, uint32_t rgba, const Texture* texture) {
  // Corners run from (x0, y0) through (x1, y0), and the texture corners must keep the same order.
  const Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
  const Vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  out.AddQuad(p, uv, rgba, texture);
}

}  // namespace

void Image::SetSprite(const Sprite& sprite) {
  // This is compared before sprite_ is overwritten. hasSprite_ counts as well: after ClearSprite
  // the stored sprite is a default one, and setting an equal sprite still changes the image from
  // having none.
  const bool same = hasSprite_ && sprite.texture == sprite_.texture &&
                    sprite.uvMin == sprite_.uvMin && sprite.uvMax == sprite_.uvMax &&
                    sprite.pixelSize == sprite_.pixelSize && sprite.border == sprite_.border;
  sprite_ = sprite;
  hasSprite_ = true;
  if (!same) DrawChanged();  // a name alone draws nothing different
}

void Image::ClearSprite() {
  if (hasSprite_) DrawChanged();
  sprite_ = Sprite{};
  hasSprite_ = false;
}

// Clamping comes before the comparison, so going from 1.5 to 2 stores 1 both times and keeps the
// triangles.
void Image::SetFillAmount(float amount) { SetDrawn(fillAmount_, std::clamp(amount, 0.0f, 1.0f)); }

// EmitSliced divides by this value, so zero and negative input become 1.
void Image::SetPixelsPerUnit(float ppu) { SetDrawn(pixelsPerUnit_, ppu > 0 ? ppu : 1.0f); }

void Image::Emit(DrawList2D& out, const UiPlacement& where) {
  const Color c = drawnColor();
  if (c.a <= 0.0f || where.degenerate()) return;  // nothing would show
  const uint32_t rgba = c.ToRgba8();
  const Texture* texture = hasSprite_ ? sprite_.texture.get() : nullptr;
  const Vec4& b = sprite_.border;
  const bool bordered = hasSprite_ && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0);
  // This path returns before the aspect and fill code, so preserveAspect has no effect on a
  // nine-slice panel.
  if (type_ == Type::Sliced && bordered) {
    EmitSliced(out, where, rgba);
    return;
  }

  Rect r = where.rect;
  if (preserveAspect_ && hasSprite_ && sprite_.pixelSize.x > 0 && sprite_.pixelSize.y > 0 &&
      r.width > 0 && r.height > 0) {
    // Shrink one side to the sprite's shape, keeping the pivot where it is.
    const float spriteAspect = sprite_.pixelSize.x / sprite_.pixelSize.y;
    // The pivot is the local origin, so its fraction follows from the rectangle. With x -100,
    // width 200, height 100 and a square sprite, the pivot is 0.5, the width becomes 100 and x
    // becomes -50, still centred on the origin.
    const Vec2 pivot{-r.x / r.width, -r.y / r.height};
    if (r.width / r.height > spriteAspect) {
      const float w = r.height * spriteAspect;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    } else {
      const float h = r.width / spriteAspect;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    }
  }
  float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
  float u0 = hasSprite_ ? sprite_.uvMin.x : 0, u1 = hasSprite_ ? sprite_.uvMax.x : 1;
  float vTop = hasSprite_ ? sprite_.uvMin.y : 0, vBottom = hasSprite_ ? sprite_.uvMax.y : 1;
  if (type_ == Type::Filled) {
    if (fillAmount_ <= 0.0f) return;
    // Position and texture are cut by the same fraction, so the picture is cropped, not squashed.
    // From the left at 0.25, x from -50 to 50 ends at -25 and u from 0 to 1 ends at 0.25.
    const float f = fillAmount_;
    const bool fromStart = fillOrigin_ == FillOrigin::LeftOrBottom;
    if (fillMethod_ == FillMethod::Horizontal) {
      if (fromStart) {
        x1 = x0 + (x1 - x0) * f;
        u1 = u0 + (u1 - u0) * f;
      } else {
        x0 = x1 - (x1 - x0) * f;
        u0 = u1 - (u1 - u0) * f;
      }
    } else if (fromStart) {
      y1 = y0 + (y1 - y0) * f;
      // v runs downwards: with vBottom 1 and vTop 0, a fill of 0.25 from the bottom moves vTop to
      // 0.75.
      vTop = vBottom + (vTop - vBottom) * f;
    } else {
      y0 = y1 - (y1 - y0) * f;
      vBottom = vTop + (vBottom - vTop) * f;
    }
  }
  AddRect(out, where.toScreen, x0, y0, x1, y1, u0, vBottom, u1, vTop, rgba, texture);
}

void Image::EmitSliced(DrawList2D& out, const UiPlacement& where, uint32_t rgba) const {
  const Rect& r = where.rect;
  const Vec4& b = sprite_.border;  // left, bottom, right, top, in sprite pixels
  float left = b.x / pixelsPerUnit_, bottom = b.y / pixelsPerUnit_;
  float right = b.z / pixelsPerUnit_, top = b.w / pixelsPerUnit_;
  // A rectangle smaller than its borders squeezes the corners instead of overlapping them.
  if (left + right > r.width && left + right > 0) {
    // Borders of 30 and 10 in a width of 20 give 0.5, so they become 15 and 5 and the middle
    // column has no width left.
    const float s = std::max(r.width, 0.0f) / (left + right);
    left *= s;
    right *= s;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float s = std::max(r.height, 0.0f) / (bottom + top);
    bottom *= s;
    top *= s;
  }
  const Vec2 px = sprite_.pixelSize;
  const Vec2 uvSpan = sprite_.uvMax - sprite_.uvMin;
  const float du = px.x > 0 ? uvSpan.x / px.x : 0;  // texture units per sprite pixel
  const float dv = px.y > 0 ? uvSpan.y / px.y : 0;
  const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
  // Texture cuts use the unscaled border, so squeezed corners still show their whole art. A
  // 64-pixel sprite spanning u 0 to 0.5 with a left border of 16 is cut at 0.125.
  const float us[4] = {sprite_.uvMin.x, sprite_.uvMin.x + b.x * du, sprite_.uvMax.x - b.z * du,
                       sprite_.uvMax.x};
  // Bottom to top: the sprite's last rows are its bottom edge.
  const float vs[4] = {sprite_.uvMax.y, sprite_.uvMax.y - b.y * dv, sprite_.uvMin.y + b.w * dv,
                       sprite_.uvMin.y};
  const Texture* texture = sprite_.texture.get();
  for (int j = 0; j < 3; ++j) {
    // Rows and columns without extent are skipped, such as those of a side with no border.
    if (ys[j + 1] - ys[j] <= 0) continue;
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0) continue;
      AddRect(out, where.toScreen, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1],
              vs[j + 1], rgba, texture);
    }
  }
}

}  // namespace pp
