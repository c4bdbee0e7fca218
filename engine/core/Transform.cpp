/*
 * Keeps an object's local position, rotation and scale, and derives its world matrix and world
 * rotation from them on demand. Setters write the local values, raise the local version and mark
 * the caches of the whole subtree stale; nothing is recomputed until a getter asks. A getter
 * refreshes the ancestors first, then itself, so a fresh cache implies fresh caches above it.
 * World setters convert into the parent's space and go through the local setters.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"

namespace pp {

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  ++localVersion_;
  Invalidate();
}

void Transform::SetLocalRotation(const Quat& q) {
  // Kept at unit length, so that products and inverses of rotations stay pure rotations.
  localRotation_ = glm::normalize(q);
  ++localVersion_;
  Invalidate();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  ++localVersion_;
  Invalidate();
}

Vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }

void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

void Transform::SetPosition(const Vec3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
  UpdateRotation();
  return worldRotation_;
}

void Transform::SetRotation(const Quat& world) {
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }

void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

Vec3 Transform::lossyScale() const {
  // Multiplies scales component by component up the chain and leaves rotations out, so it is exact
  // only where no rotated parent has uneven scale.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }

void Transform::Translate(const Vec3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat q = QuatFromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  // An axis of almost no length gives no direction to turn about, so the rotation stays as it is.
  if (glm::length(axis) < 1e-12f) return;
  const Quat q = AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;  // looking at itself changes nothing
  SetRotation(LookRotation(dir, worldUp));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  // The inverse is computed on every call, not cached; for many points, invert localToWorld()
  // once.
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return rotation() * local; }

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

const Mat4& Transform::localToWorld() const {
  UpdateWorld();
  return world_;
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  // The version starts at its maximum value while localVersion_ starts at 0, so the first call
  // builds the local matrix.
  if (localMatrixVersion_ != localVersion_) {
    local_ = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    local_ = glm::scale(local_, localScale_);
    localMatrixVersion_ = localVersion_;
  }
  // Asking the parent for its matrix refreshes stale ancestors up to the root before this one is
  // made.
  world_ = parent_ ? parent_->localToWorld() * local_ : local_;
  worldDirty_ = false;
  ++worldVersion_;
}

void Transform::UpdateRotation() const {
  if (!rotationDirty_) return;
  // Normalizing each product keeps rounding errors from growing down a deep hierarchy.
  worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
  rotationDirty_ = false;
}

void Transform::Invalidate() {
  // Stale and flagged already: so is the whole subtree, since a descendant can only have been
  // read (and its flag cleared) after refreshing this transform's world caches.
  if (worldDirty_ && rotationDirty_ && hasChanged_) return;
  // Must run before the flag goes up: the watcher hears only of the step from clear to set, so
  // repeated changes before ClearChanged() tell it once.
  if (!hasChanged_ && watcher_) watcher_->TransformChanged();
  hasChanged_ = true;
  worldDirty_ = true;
  rotationDirty_ = true;
  for (Transform* child : children_) child->Invalidate();
}

void Transform::MarkChanged() { Invalidate(); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // a cycle would lose the subtree
  // The world values must be read while the old parent is still linked; after the switch they
  // would come out relative to the new one.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    // Erasing this way keeps the order of the remaining siblings, which GetChild and FindChild
    // depend on.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  if (parent_) parent_->owner_.scene_.HierarchyChanged();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (parent_) parent_->owner_.scene_.HierarchyChanged();
  owner_.scene_.HierarchyChanged();
  // The fields below are written directly, not through the setters, so the version is raised here
  // by hand.
  ++localVersion_;
  // Otherwise the local values stay and the object moves to wherever they put it under the new
  // parent.
  if (worldPositionStays) {
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // Divides by the size of the parent's scale and puts its sign back, with a floor against
    // division by zero. World scale 6 under a parent of -2 gives 6 / 2 * -1 = -3, and -2 * -3 is 6
    // again.
    localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-12f)) * glm::sign(parentScale);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
  }
  Invalidate();
  owner_.OnParentChanged();
}

// With duplicate names the earliest child wins; null when none matches.
Transform* Transform::FindChild(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->owner_.name() == name) return child;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

}  // namespace pp
