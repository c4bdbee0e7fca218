// The objects of one loaded scene, their lifecycle, lookups and deferred destroys.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneModule.h"
#include "engine/core/Services.h"

namespace pp {

class Scene {
 public:
  Scene(Services& services, int index);
  ~Scene();  // OnDestroy for every awake component, then the modules go
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int index() const { return index_; }
  Services& services() const { return services_; }
  int64_t frame() const;  // the current frame number of the loop

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

  GameObject* Find(std::string_view name) const;  // active objects only, first in creation order
  GameObject* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;  // appends
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent() const;  // first live component of that type on an active object

  void Destroy(GameObject* object);   // with its children, at the end of the frame
  void Destroy(Component* component);  // at the end of the frame

  size_t objectCount() const { return objects_.size(); }
  GameObject* objectAt(size_t i) const { return objects_[i].get(); }

  template <class T>
  T* module() const;  // null until created
  template <class T>
  T& GetOrAddModule();  // T(Scene&)

  // Frame stages, called by the engine in this order.
  void RunFixedStep(float dt);
  void RunUiEvents();
  void RunStartsAndUpdates();
  void RunLateUpdates();
  void FlushDestroys();

  // Bumped whenever the UI tree's make-up may have changed anywhere in the scene: a component
  // added or removed, an object destroyed, reparented, activated or deactivated.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }

 private:
  struct LiveComponent {  // one the frame loop may still have to call
    Component* component;
    GameObject* object;
  };

  template <class T>
  static const void* ModuleKey() {
    static const char key = 0;
    return &key;
  }
  void DestroyNow(GameObject* object);
  void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) const;
  void ComponentsChanged() {
    ++componentsVersion_;
    ++hierarchyVersion_;
  }
  void HierarchyChanged() { ++hierarchyVersion_; }
  void RefreshLive();  // the live list, if components came, went or stopped needing calls

  Services& services_;
  int index_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<std::pair<const void*, std::unique_ptr<SceneModule>>> modules_;
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  std::vector<GameObject*> scratch_;
  // Components in creation order, less those that have started and need no Update or LateUpdate
  // calls: the frame loop walks this instead of every component of every object.
  std::vector<LiveComponent> live_;
  uint64_t componentsVersion_ = 0;
  uint64_t liveVersion_ = ~uint64_t{0};
  uint64_t hierarchyVersion_ = 0;
  bool pruneLive_ = false;  // a component was found to need no more calls

  friend class GameObject;
  friend class Transform;
};

template <class T>
T* Scene::FindComponent() const {
  for (const auto& o : objects_) {
    if (!o->activeInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Scene::module() const {
  for (const auto& [key, m] : modules_) {
    if (key == ModuleKey<T>()) return static_cast<T*>(m.get());
  }
  return nullptr;
}

template <class T>
T& Scene::GetOrAddModule() {
  if (T* m = module<T>()) return *m;
  auto owned = std::make_unique<T>(*this);
  T* m = owned.get();
  modules_.emplace_back(ModuleKey<T>(), std::move(owned));
  return *m;
}

}  // namespace pp
