#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace pp {

Scene::Scene(Services& services, int index) : services_(services), index_(index) {}

Scene::~Scene() {
  // Every component is told while all objects still exist, so OnDestroy may look around.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    for (size_t j = 0; j < o->components_.size(); ++j) {
      Component* c = o->components_[j].get();
      if (c->awoken_) c->OnDestroy();
    }
  }
  objects_.clear();
  modules_.clear();  // after the objects: colliders leave the physics world first
}

int64_t Scene::frame() const { return services_.time ? services_.time->frameCount() : 0; }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  if (parent) o->transform().SetParent(&parent->transform(), false);
  return o;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && o->name_ == name) return o.get();
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  }
  return nullptr;
}

void Scene::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  }
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  FindAllWithTag(tag, out);
  return out;
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyPending_ || &object->scene_ != this) return;
  object->destroyPending_ = true;
  pendingObjects_.push_back(object);
  HierarchyChanged();  // readers of the make-up (the static batch) see it go before it goes
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyPending_ || &component->owner_->scene_ != this) return;
  component->destroyPending_ = true;
  pendingComponents_.push_back(component);
  HierarchyChanged();
}

void Scene::RunFixedStep(float dt) {
  for (auto& [key, m] : modules_) m->FixedStep(dt);
}

void Scene::RunUiEvents() {
  for (auto& [key, m] : modules_) m->UiEvents();
}

void Scene::RefreshLive() {
  if (liveVersion_ == componentsVersion_ && !pruneLive_) return;
  live_.clear();
  for (const auto& o : objects_) {
    for (const auto& c : o->components_) {
      if (c->started_ && c->noUpdate_ && c->noLateUpdate_) continue;  // nothing left to call
      live_.push_back({c.get(), o.get()});
    }
  }
  liveVersion_ = componentsVersion_;
  pruneLive_ = false;
}

// The live list is fixed for the frame: what is created during it waits for the next frame (its
// createdFrame_ is this frame), and a destroy takes effect at the end of the frame, so what is
// destroyed during it still runs the rest of it. Callbacks may add components: indices, not
// iterators.
void Scene::RunStartsAndUpdates() {
  RefreshLive();
  const int64_t now = frame();
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = live_[i].component;
    if (c->started_ || !c->enabled_ || c->createdFrame_ >= now) continue;
    if (!live_[i].object->activeInHierarchy_) continue;
    c->started_ = true;
    c->Start();
  }
  for (size_t i = 0; i < count; ++i) {
    Component* c = live_[i].component;
    if (!c->started_ || !c->enabled_ || c->noUpdate_) continue;
    if (!live_[i].object->activeInHierarchy_) continue;
    c->Update();
    if (c->noUpdate_ && c->noLateUpdate_) pruneLive_ = true;
  }
}

void Scene::RunLateUpdates() {
  RefreshLive();
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = live_[i].component;
    if (!c->started_ || !c->enabled_ || c->noLateUpdate_) continue;
    if (!live_[i].object->activeInHierarchy_) continue;
    c->LateUpdate();
    if (c->noUpdate_ && c->noLateUpdate_) pruneLive_ = true;
  }
}

void Scene::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) const {
  out.push_back(object);
  for (size_t i = 0; i < object->transform_.childCount(); ++i) {
    CollectSubtree(&object->transform_.GetChild(i)->gameObject(), out);
  }
}

void Scene::FlushDestroys() {
  // OnDestroy may destroy more; repeat until nothing is pending.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    std::vector<Component*> components;
    components.swap(pendingComponents_);
    for (Component* c : components) {
      GameObject* o = c->owner_;
      bool objectGoes = false;
      for (Transform* t = &o->transform_; t; t = t->parent()) objectGoes |= t->owner_.destroyPending_;
      if (objectGoes) continue;  // goes with its object below
      if (c->awoken_) c->OnDestroy();
      auto& list = o->components_;
      list.erase(std::remove_if(list.begin(), list.end(),
                                [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                 list.end());
      ++o->componentsVersion_;
      ComponentsChanged();
    }

    std::vector<GameObject*> roots;
    roots.swap(pendingObjects_);
    scratch_.clear();
    for (GameObject* o : roots) {
      bool ancestorGoes = false;
      for (Transform* t = o->transform_.parent(); t; t = t->parent()) {
        ancestorGoes |= t->owner_.destroyPending_;
      }
      if (!ancestorGoes) CollectSubtree(o, scratch_);  // a pending child goes with its parent
    }
    for (GameObject* o : scratch_) {
      o->destroyPending_ = true;  // so an OnDestroy cannot queue them a second time
      o->doomed_ = true;
      for (auto& c : o->components_) c->destroyPending_ = true;
    }
    for (GameObject* o : scratch_) {
      for (size_t j = 0; j < o->components_.size(); ++j) {
        Component* c = o->components_[j].get();
        if (c->awoken_) c->OnDestroy();
      }
    }
    for (GameObject* o : scratch_) {
      Transform* parent = o->transform_.parent();
      if (parent && !parent->owner_.doomed_) o->transform_.SetParent(nullptr, false);
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& p) { return p->doomed_; }),
                   objects_.end());
    if (!scratch_.empty()) ComponentsChanged();
  }
}

}  // namespace pp
