/*
 * Keeps each object's effective active state in step with its own flag and its ancestors', and
 * wakes components once that state allows. SetActive and reparenting both go through
 * RefreshActive, which recurses down the subtree when the state flips. Attach wakes a new
 * component at once on an active object, or leaves it for the next activation.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace pp {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  const Transform* parent = transform_.parent();
  RefreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
  transform_.MarkChanged();  // physics takes inactive bodies out of the world
}

void GameObject::OnParentChanged() {
  const Transform* parent = transform_.parent();
  RefreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  // A child whose own flag is on is still inactive under an inactive parent, and returns when the
  // parent does.
  const bool now = parentActive && activeSelf_;
  const bool was = activeInHierarchy_;
  activeInHierarchy_ = now;
  if (now != was) {  // those awake already hear of it first; new ones wake below
    scene_.HierarchyChanged();
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->awoken_ && !c->destroyPending_) c->OnActiveChanged(now);
    }
  }
  if (now && !was) {
    for (size_t i = 0; i < components_.size(); ++i) {  // Awake may add components
      Component* c = components_[i].get();
      if (c->awoken_ || c->destroyPending_) continue;
      // Set before the call, so a nested activation from inside Awake cannot wake the component
      // twice.
      c->awoken_ = true;
      c->Awake();
    }
  }
  if (now == was) return;  // the subtree's state follows only from a change here
  for (size_t i = 0; i < transform_.childCount(); ++i) {
    transform_.GetChild(i)->gameObject().RefreshActive(now);
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> owned) {
  Component* c = owned.get();
  c->owner_ = this;
  // Start waits for a frame later than this one.
  c->createdFrame_ = scene_.frame();
  components_.push_back(std::move(owned));
  ++componentsVersion_;
  scene_.ComponentsChanged();
  if (activeInHierarchy_) {
    c->awoken_ = true;
    c->Awake();
  }
  return c;
}

}  // namespace pp
