/*
 * On each late update, copies the enabled state of the parent's Image to every Graphic on this
 * object, writing only where it differs; without a parent Image nothing changes.
 */
#include "scenes/menu/FollowParentGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace pp {

void FollowParentGraphic::LateUpdate() {
  Transform* parent = transform().parent();
  const Image* leader = parent ? parent->gameObject().GetComponent<Image>() : nullptr;
  if (!leader) return;
  const bool shown = leader->enabled();
  GameObject& self = gameObject();
  for (size_t i = 0; i < self.componentCount(); ++i) {
    if (auto* graphic = dynamic_cast<Graphic*>(self.componentAt(i))) {
      if (graphic->enabled() != shown) graphic->SetEnabled(shown);
    }
  }
}

}  // namespace pp
