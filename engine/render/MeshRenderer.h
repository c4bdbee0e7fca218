// Draws a mesh at its object's transform, tinted by the material colour. A static renderer is
// merged with the scene's other static ones into a few large buffers the first time the scene is
// drawn; it must not move or change colour afterwards (the batch keeps its first pose). Switching
// one off or destroying it rebuilds the batch.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Color.h"

namespace pp {

class Mesh;

class MeshRenderer final : public Component {
 public:
  std::shared_ptr<Mesh> mesh;    // may be shared by many renderers
  Color color = Color::White();  // multiplies the vertex colours; alpha below 1 blends
  bool isStatic = false;         // set before the scene's first frame
  bool castsShadow = true;       // false: blob shadows fall through it (markers, glass, smoke)

  Bounds worldBounds() const;  // the mesh's box under the transform; a point at the object if none
  bool batched() const { return batched_; }  // drawn as part of the scene's static batch

  void Awake() override;
  void OnDestroy() override;
  void OnEnabledChanged() override;

 private:
  bool batched_ = false;
  // worldBounds as last made, for the pose and mesh it was made of (drawn every frame).
  mutable Bounds boundsKept_;
  mutable std::shared_ptr<Mesh> boundsMesh_;  // held, so its address cannot name another mesh
  mutable uint64_t boundsMeshVersion_ = 0, boundsWorldVersion_ = 0;
  friend class StaticBatches;
};

}  // namespace pp
