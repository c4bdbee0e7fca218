/*
 * Forwards a component's lookups to its owner object, which must be set before any of them is
 * called.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace pp {

Transform& Component::transform() const { return owner_->transform(); }

Scene& Component::scene() const { return owner_->scene(); }

Services& Component::services() const { return owner_->scene().services(); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again does not call the hook.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  OnEnabledChanged();
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

}  // namespace pp
