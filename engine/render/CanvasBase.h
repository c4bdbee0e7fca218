// What the renderer knows of a UI canvas: something that fills a 2D draw list. The UI's Canvas
// implements it. A canvas under a camera's object draws after that camera's 3D pass; one that
// is not under any camera draws over everything, after all cameras. A canvas is known to the
// renderer from its Awake to its OnDestroy: a subclass that overrides them calls these too.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace pp {

class Camera;
class DrawList2D;

class CanvasBase : public Component {
 public:
  virtual void Emit(DrawList2D& out, int screenWidth, int screenHeight) = 0;
  virtual int sortingOrder() const { return 0; }  // higher draws later (on top)

  void Awake() override;      // joins the scene's render registry
  void OnDestroy() override;  // leaves it

  // The nearest camera on its object or above it (null: none), kept until the scene's make-up
  // changes.
  const Camera* ownerCamera();

 private:
  const Camera* ownerCamera_ = nullptr;
  uint64_t ownerVersion_ = ~uint64_t{0};
};

}  // namespace pp
