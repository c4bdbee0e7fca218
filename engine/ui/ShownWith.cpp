/*
 * Copies the leader's enabled state onto the graphics and controls of its own object once per
 * frame, writing only where the state differs. A leader that is missing or gone counts as hidden.
 */
#include "engine/ui/ShownWith.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace pp {

ShownWith* ShownWith::FollowParent(GameObject& object) {
  Transform* parent = object.transform().parent();
  Image* image = parent ? parent->gameObject().GetComponent<Image>() : nullptr;
  if (!image) return nullptr;
  auto* follower = object.AddComponent<ShownWith>();
  follower->leader = image;
  return follower;
}

void ShownWith::LateUpdate() {
  const Graphic* lead = leader.get();
  const bool shown = lead && lead->enabled();
  GameObject& self = gameObject();
  // The kept pointers are raw, so the list is rebuilt whenever the object's component version
  // moves, before any of them is used. This component is neither kind, so it never disables
  // itself.
  if (uiVersion_ != self.componentsVersion()) {
    ui_.clear();
    for (size_t i = 0; i < self.componentCount(); ++i) {
      Component* c = self.componentAt(i);
      if (dynamic_cast<Graphic*>(c) || dynamic_cast<Selectable*>(c)) ui_.push_back(c);
    }
    uiVersion_ = self.componentsVersion();
  }
  for (Component* c : ui_) {
    if (c->enabled() != shown) c->SetEnabled(shown);
  }
}

}  // namespace pp
