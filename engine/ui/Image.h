// A picture in a UI rectangle: a sprite times a colour, or a plain colour rectangle without a
// sprite. A sprite with a border is drawn as a nine-slice panel (corners kept, edges and centre
// stretched); a filled image shows only a fraction of itself, cut along one axis.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace pp {

class Image : public Graphic {
 public:
  enum class Type {
    Sliced,  // nine-slice when the sprite has a border, else stretched over the rectangle
    Simple,  // stretched over the rectangle even when the sprite has a border
    Filled,  // stretched, then cut to fillAmount along fillMethod
  };
  enum class FillMethod { Horizontal, Vertical };
  enum class FillOrigin { LeftOrBottom, RightOrTop };

  Image() : Graphic(Color::White(), true) {}

  const Sprite* sprite() const { return hasSprite_ ? &sprite_ : nullptr; }  // null: plain colour
  void SetSprite(const Sprite& sprite);
  void ClearSprite();

  Type type() const { return type_; }
  void SetType(Type t) { SetDrawn(type_, t); }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { SetDrawn(preserveAspect_, on); }  // keep the sprite's shape
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { SetDrawn(fillMethod_, m); }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o) { SetDrawn(fillOrigin_, o); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float ppu);  // sprite pixels per canvas unit for nine-slice borders

  void Emit(DrawList2D& out, const UiPlacement& where) override;

 private:
  void EmitSliced(DrawList2D& out, const UiPlacement& where, uint32_t rgba) const;

  Sprite sprite_;
  bool hasSprite_ = false;
  Type type_ = Type::Sliced;
  bool preserveAspect_ = false;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::LeftOrBottom;
  float fillAmount_ = 1.0f;
  float pixelsPerUnit_ = 1.0f;
};

}  // namespace pp
