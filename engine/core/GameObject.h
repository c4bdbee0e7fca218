// A named, tagged node of a scene: a transform, a list of components and an active flag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace pp {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);  // Awake runs now if the object is active
  template <class T>
  T* GetComponent() const;  // the first of that type (or derived); null if none
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  T* GetComponentInChildren() const;  // itself first, then descendants depth-first

  size_t componentCount() const { return components_.size(); }
  Component* componentAt(size_t i) const { return components_[i].get(); }
  // Changes whenever a component is added to it or removed: lets a component keep a list of them.
  uint64_t componentsVersion() const { return componentsVersion_; }

 private:
  Component* Attach(std::unique_ptr<Component> c);
  void OnParentChanged();  // recompute activeInHierarchy of the subtree
  void RefreshActive(bool parentActive);

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t componentsVersion_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool doomed_ = false;  // collected for destruction this round

  friend class Scene;
  friend class Transform;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
}

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (T* t = GetComponent<T>()) return t;
  for (size_t i = 0; i < transform_.childCount(); ++i) {
    if (T* t = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>()) return t;
  }
  return nullptr;
}

}  // namespace pp
