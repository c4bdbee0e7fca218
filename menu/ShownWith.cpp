/*
 * Each late update copies one graphic's enabled state onto the graphics and controls of its own
 * object, leaving other components alone.
 */
#include "menu/ShownWith.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace pp {

void ShownWith::LateUpdate() {
  const Graphic* lead = leader.get();
  // With no leader the object counts as hidden.
  const bool shown = lead && lead->enabled();
  GameObject& self = gameObject();
  for (size_t i = 0; i < self.componentCount(); ++i) {
    Component* c = self.componentAt(i);
    const bool ui = dynamic_cast<Graphic*>(c) || dynamic_cast<Selectable*>(c);
    if (ui && c->enabled() != shown) c->SetEnabled(shown);
  }
}

}  // namespace pp
