/*
 * Finds the lowest world height of a model by walking its transform tree and taking the minimum of
 * the renderers' world boxes.
 */
#include "engine/render/ModelBounds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace pp {
namespace {

float LowestUnder(const Transform& t, float lowest) {
  if (const auto* r = t.gameObject().GetComponent<MeshRenderer>())
    lowest = std::min(lowest, r->worldBounds().min.y);
  for (size_t i = 0; i < t.childCount(); ++i) {
    const Transform& child = *t.GetChild(i);
    // Skipping a camera child drops everything beneath it too.
    if (!child.gameObject().GetComponent<Camera>()) lowest = LowestUnder(child, lowest);
  }
  return lowest;
}

}  // namespace

float LowestDrawnPoint(const Transform& model) {
  const float y = model.position().y;
  const float lowest = LowestUnder(model, 1e30f);
  // A result still at 1e30 means no renderer was found.
  return lowest < 1e30f ? lowest : y;
}

}  // namespace pp
