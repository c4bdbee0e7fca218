// Position, rotation and scale of a game object in its parent's space, and the hierarchy.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/TransformWatcher.h"
#include "engine/math/MathTypes.h"

namespace pp {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const;  // z-x-y order, each in [0, 360)
  void SetLocalEulerAngles(const Vec3& degrees);

  Vec3 position() const;  // world
  void SetPosition(const Vec3& world);
  Quat rotation() const;  // world
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const;  // world, z-x-y order, each in [0, 360)
  void SetEulerAngles(const Vec3& degrees);
  Vec3 lossyScale() const;  // world scale, ignoring skew

  Vec3 right() const;    // own +x in world space
  Vec3 up() const;       // own +y
  Vec3 forward() const;  // own +z

  void Translate(const Vec3& delta, Space space = Space::Self);  // own axes turn the delta, not scale it
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));  // +z toward target

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;  // rotation only
  Vec3 InverseTransformDirection(const Vec3& world) const;
  const Mat4& localToWorld() const;  // cached until this or an ancestor changes

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);  // refuses cycles
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return children_[i]; }
  Transform* FindChild(std::string_view name) const;  // direct children, active or not
  bool IsChildOf(const Transform& other) const;       // true for itself and its descendants

  // Set when this transform or an ancestor changes; the consumer (physics) clears it.
  bool hasChanged() const { return hasChanged_; }
  void ClearChanged() { hasChanged_ = false; }
  void MarkChanged();  // also marks the subtree (activation changes use it)
  // The one watcher told each time the changed flag goes up from clear (null: none).
  void SetChangeWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
  // Changes whenever the local position, rotation or scale is set: lets layouts keep results.
  uint64_t localVersion() const { return localVersion_; }
  // Changes whenever the world matrix is made again: lets a reader keep what it made of it.
  uint64_t worldVersion() const {
    UpdateWorld();
    return worldVersion_;
  }

 private:
  void Invalidate();  // world caches of the subtree are stale
  void UpdateWorld() const;
  void UpdateRotation() const;

  GameObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  // The local matrix as last made, for localVersion_ == localMatrixVersion_: a part that only
  // rides on a moving parent costs one multiply a frame.
  mutable Mat4 local_{1.0f};
  mutable uint64_t localMatrixVersion_ = ~uint64_t{0};
  mutable bool worldDirty_ = true;
  mutable bool rotationDirty_ = true;  // made on demand: most moving parts are only drawn
  mutable uint64_t worldVersion_ = 0;
  bool hasChanged_ = true;
  TransformWatcher* watcher_ = nullptr;
  uint64_t localVersion_ = 0;

  friend class GameObject;
  friend class Scene;
};

}  // namespace pp
