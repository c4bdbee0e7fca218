#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriangleTree.h"
#include "engine/physics/TriggerPairs.h"

namespace pp {

namespace {

// Broadphase groups. Dynamic bodies meet everything; static and kinematic objects meet each other
// only when one side is a trigger, so solid scenery never pairs with solid scenery.
constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kStatic = btBroadphaseProxy::StaticFilter;
constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kTrigger = btBroadphaseProxy::SensorTrigger;
constexpr int kAll = btBroadphaseProxy::AllFilter;

// The shape of a body with no solid collider; it collides with nothing.
constexpr float kPlaceholderRadius = 0.05f;

}  // namespace

// One Bullet collision object and the colliders it stands for.
struct PhysicsProxy {
  PhysicsEntry* entry = nullptr;
  std::vector<std::unique_ptr<ColliderShape>> shapes;
  std::unique_ptr<btCompoundShape> compound;   // several solid colliders on one body
  std::unique_ptr<btSphereShape> placeholder;  // a body without solid colliders
  std::vector<Collider*> colliders;            // shape (compound child) index -> collider
  Vec3 offset{0.0f};  // this object's origin from the game object's, in its scaled own axes
  float sweepThreshold2 = 0.0f;  // squared motion in a step above which a body is swept
  bool trigger = false;
  bool dynamic = false;  // the body is simulated (not kinematic, not a static collider)
  std::unique_ptr<btCollisionObject> object;  // last: goes before the shapes it uses

  btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
  // A manifold point's shape index names a child only for a compound.
  Collider* ColliderAt(int shapeIndex) const {
    if (colliders.empty()) return nullptr;
    if (compound && shapeIndex >= 0 && shapeIndex < static_cast<int>(colliders.size())) {
      return colliders[shapeIndex];
    }
    return colliders[0];
  }
};

constexpr size_t kNotQueued = ~size_t{0};

// Everything physical about one game object: its colliders and body, and their Bullet objects.
// It watches its object's transform: a change queues it for the next step's sync, so a step visits
// only what moved or was changed, never the unchanged scenery.
struct PhysicsEntry final : TransformWatcher {
  PhysicsEntry(PhysicsWorld::Impl& w, GameObject& o, uint64_t n) : world(w), object(&o), order(n) {}
  void TransformChanged() override;

  PhysicsWorld::Impl& world;
  GameObject* object = nullptr;
  RigidBody* body = nullptr;
  std::vector<Collider*> colliders;                  // registered, in registration order
  std::unique_ptr<PhysicsProxy> main;                // the body, with its solid colliders
  std::vector<std::unique_ptr<PhysicsProxy>> parts;  // static colliders, or triggers on the body
  btTransform stepStart;                             // the body's pose before this step
  Vec3 builtScale{1.0f};
  bool built = false;  // Bullet objects were made (the object was active)
  bool dirty = true;   // colliders or body changed: rebuild at the next step
  uint64_t order = 0;  // creation order, which is the order Bullet is given the objects in
  size_t index = 0;    // in Impl::entries
  size_t queuedAt = kNotQueued;  // in Impl::queue, while waiting for the next sync
};

// Records every trigger a body's shape passes through during a step.
class TriggerSweep : public btCollisionWorld::ConvexResultCallback {
 public:
  TriggerSweep(const PhysicsEntry* self, TriggerPairs& pairs) : self_(self), pairs_(pairs) {}
  Collider* collider = nullptr;  // the body's collider being swept

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ConvexResultCallback::needsCollision(proxy)) return false;
    const auto* hit = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* p = static_cast<const PhysicsProxy*>(hit->getUserPointer());
    if (!p || !p->trigger || p->entry == self_) return false;
    TriangleTree::EnsureFor(hit);  // Bullet's sweep then reads a mesh's tree directly
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    const auto* p = static_cast<const PhysicsProxy*>(result.m_hitCollisionObject->getUserPointer());
    pairs_.Add(collider, p->ColliderAt(-1), -1.0f);
    return 1.0f;  // m_closestHitFraction stays 1: every trigger on the path is reported
  }

 private:
  const PhysicsEntry* self_;
  TriggerPairs& pairs_;
};

// Bullet's own sweeps (a fast body's continuous collision) read a static mesh's tree directly,
// after asking the dispatcher whether the pair collides and responds: the tree is ensured there.
// Contacts reach it through the shape's processAllTriangles, which ensures it itself.
class TreeDispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    const bool needed = btCollisionDispatcher::needsCollision(a, b);
    if (needed) Ensure(a, b);
    return needed;
  }
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
    const bool needed = btCollisionDispatcher::needsResponse(a, b);
    if (needed) Ensure(a, b);
    return needed;
  }

 private:
  static void Ensure(const btCollisionObject* a, const btCollisionObject* b) {
    TriangleTree::EnsureFor(a);
    TriangleTree::EnsureFor(b);
  }
};

// Bullet's default pools hold 4096 contact manifolds and pair algorithms (about 4.4 MB, made at
// once); a scene has a few dozen touching pairs at most, and past the pool Bullet allocates.
static btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

struct PhysicsWorld::Impl {
  explicit Impl(const Vec3& gravity)
      : config(PoolSizes()),
        dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    world.setForceUpdateAllAabbs(false);  // static colliders are re-bounded only when moved
    world.setGravity(ToBt(gravity));
  }
  ~Impl();

  PhysicsEntry& EntryFor(GameObject& object);
  void RemoveIfEmpty(PhysicsEntry* entry);
  void Queue(PhysicsEntry& e);
  void Unqueue(PhysicsEntry& e);
  void Sync();
  void SyncEntry(PhysicsEntry& e);
  void Build(PhysicsEntry& e, const Vec3& scale);
  void BuildBody(PhysicsEntry& e, const Vec3& scale, const btTransform& objectPose);
  void BuildPart(PhysicsEntry& e, Collider& c, const Vec3& scale, const Vec3& pos, const Quat& rot);
  void Teardown(PhysicsEntry& e);
  void PushPose(PhysicsEntry& e);
  void ApplyForces();
  void WriteBack();
  void CollectTouches();
  void SweepTriggers(PhysicsEntry& e);

  btDefaultCollisionConfiguration config;
  TreeDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  std::vector<std::unique_ptr<PhysicsEntry>> entries;  // any order: each knows its index
  std::vector<PhysicsEntry*> queue;    // changed since the last sync (null: gone since)
  std::vector<PhysicsEntry*> syncing;  // the queue being synced, in creation order
  std::vector<PhysicsEntry*> bodies;   // the entries with a body, in creation order
  std::vector<PhysicsEntry*> moving;   // this step's dynamic bodies in the world
  TriggerPairs triggers;
  uint64_t nextSerial = 1;
  uint64_t nextOrder = 0;
  bool settled = false;  // the first step's colliders are built
};

PhysicsWorld::Impl::~Impl() {
  // Normally empty: a scene's components leave before its modules. Detach any left behind.
  for (auto& e : entries) {
    Teardown(*e);
    e->object->transform().SetChangeWatcher(nullptr);
    for (Collider* c : e->colliders) {
      c->world_ = nullptr;
      c->entry_ = nullptr;
    }
    if (e->body) {
      e->body->world_ = nullptr;
      e->body->entry_ = nullptr;
    }
  }
}

PhysicsEntry& PhysicsWorld::Impl::EntryFor(GameObject& object) {
  for (size_t i = 0; i < object.componentCount(); ++i) {
    Component* c = object.componentAt(i);
    if (auto* col = dynamic_cast<Collider*>(c); col && col->entry_) return *col->entry_;
    if (auto* body = dynamic_cast<RigidBody*>(c); body && body->entry_) return *body->entry_;
  }
  auto owned = std::make_unique<PhysicsEntry>(*this, object, nextOrder++);
  PhysicsEntry& e = *owned;
  e.index = entries.size();
  entries.push_back(std::move(owned));
  object.transform().SetChangeWatcher(&e);
  return e;
}

// An entry without colliders or body goes: swapped with the last, so unloading a map is linear.
void PhysicsWorld::Impl::RemoveIfEmpty(PhysicsEntry* entry) {
  if (!entry->colliders.empty() || entry->body) return;
  Unqueue(*entry);
  entry->object->transform().SetChangeWatcher(nullptr);
  const size_t i = entry->index;
  if (i + 1 != entries.size()) {
    entries[i] = std::move(entries.back());
    entries[i]->index = i;
  }
  entries.pop_back();
}

void PhysicsEntry::TransformChanged() { world.Queue(*this); }

void PhysicsWorld::Impl::Queue(PhysicsEntry& e) {
  if (e.queuedAt != kNotQueued) return;
  e.queuedAt = queue.size();
  queue.push_back(&e);
}

void PhysicsWorld::Impl::Unqueue(PhysicsEntry& e) {
  if (e.queuedAt == kNotQueued) return;
  queue[e.queuedAt] = nullptr;
  e.queuedAt = kNotQueued;
}

// (1) Bring Bullet up to date: only the entries queued since the last step, in creation order
// (the order Bullet's objects are made in decides its results to the bit), then this step's
// moving bodies.
void PhysicsWorld::Impl::Sync() {
  moving.clear();
  if (!queue.empty()) {
    syncing.swap(queue);
    syncing.erase(std::remove(syncing.begin(), syncing.end(), nullptr), syncing.end());
    std::sort(syncing.begin(), syncing.end(),
              [](const PhysicsEntry* a, const PhysicsEntry* b) { return a->order < b->order; });
    for (PhysicsEntry* e : syncing) e->queuedAt = kNotQueued;
    for (PhysicsEntry* e : syncing) {
      Transform& t = e->object->transform();
      if (e->dirty || t.hasChanged()) {
        SyncEntry(*e);
        t.ClearChanged();
      }
    }
    syncing.clear();
  }
  for (PhysicsEntry* e : bodies) {
    if (e->main && e->main->dynamic) {
      moving.push_back(e);
    } else {
      e->body->pendingForce_ = Vec3(0.0f);  // a body out of the world or kinematic takes no force
    }
  }
}

void PhysicsWorld::Impl::SyncEntry(PhysicsEntry& e) {
  const bool active = e.object->activeInHierarchy();
  const Vec3 scale = active ? e.object->transform().lossyScale() : e.builtScale;
  if (e.dirty || e.built != active || scale != e.builtScale) {
    Teardown(e);
    e.dirty = false;
    if (active) Build(e, scale);
    return;
  }
  if (e.built) PushPose(e);
}

void PhysicsWorld::Impl::Build(PhysicsEntry& e, const Vec3& scale) {
  e.built = true;
  e.builtScale = scale;
  const Transform& t = e.object->transform();
  const Vec3 pos = t.position();
  const Quat rot = t.rotation();
  if (e.body) BuildBody(e, scale, PoseAt(pos, rot, Vec3(0.0f)));
  for (Collider* c : e.colliders) {
    if (!c->enabled() || (e.body && !c->isTrigger())) continue;  // solid ones are in the body
    BuildPart(e, *c, scale, pos, rot);
  }
}

void PhysicsWorld::Impl::BuildBody(PhysicsEntry& e, const Vec3& scale,
                                   const btTransform& objectPose) {
  RigidBody& b = *e.body;
  auto p = std::make_unique<PhysicsProxy>();
  p->entry = &e;
  p->dynamic = !b.kinematic_;
  for (Collider* c : e.colliders) {
    if (!c->enabled() || c->isTrigger()) continue;
    if (auto shape = c->BuildShape(glm::abs(scale), true)) {
      p->shapes.push_back(std::move(shape));
      p->colliders.push_back(c);
    }
  }
  btCollisionShape* shape = nullptr;
  if (p->shapes.size() == 1) {
    shape = p->shapes[0]->shape();  // the body's frame is the collider's: convex, so CCD works
    p->offset = p->colliders[0]->center() * scale;
  } else if (p->shapes.size() > 1) {
    p->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(p->shapes.size()));
    for (size_t i = 0; i < p->shapes.size(); ++i) {
      const btTransform local(btQuaternion::getIdentity(), ToBt(p->colliders[i]->center() * scale));
      p->compound->addChildShape(local, p->shapes[i]->shape());
    }
    shape = p->compound.get();
  } else {
    p->placeholder = std::make_unique<btSphereShape>(kPlaceholderRadius);
    shape = p->placeholder.get();
  }
  const bool solid = !p->shapes.empty();

  const float mass = p->dynamic ? b.mass_ : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (p->dynamic) shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform =
      objectPose * btTransform(btQuaternion::getIdentity(), ToBt(p->offset));
  auto rigid = std::make_unique<btRigidBody>(info);
  int flags = rigid->getCollisionFlags();
  if (!p->dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (!solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rigid->setCollisionFlags(flags);
  rigid->setFlags(rigid->getFlags() |
                  BT_DISABLE_WORLD_GRAVITY);          // gravity is per body (useGravity)
  rigid->forceActivationState(DISABLE_DEACTIVATION);  // a sleeping body ignores new velocities
  rigid->setUserPointer(p.get());

  btVector3 lo, hi;
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 extent = hi - lo;
  const float inner = 0.5f * std::min(extent.x(), std::min(extent.y(), extent.z()));
  p->sweepThreshold2 = inner * inner;
  if (p->dynamic && solid && shape->isConvex()) {
    rigid->setCcdMotionThreshold(inner);  // faster than its own half thickness per step: sweep it
    rigid->setCcdSweptSphereRadius(inner);
  }

  const int group = p->dynamic ? kDynamic : kKinematic;
  const int mask = !solid ? 0 : p->dynamic ? kAll : (kDynamic | kTrigger);
  world.addRigidBody(rigid.get(), group, mask);
  b.rigid_ = rigid.get();
  b.builtDynamic_ = p->dynamic;
  b.offset_ = p->offset;
  p->object = std::move(rigid);
  e.main = std::move(p);
  b.ApplySettings();  // gravity after addRigidBody, velocities, damping, constraints
}

void PhysicsWorld::Impl::BuildPart(PhysicsEntry& e, Collider& c, const Vec3& scale, const Vec3& pos,
                                   const Quat& rot) {
  auto shape = c.BuildShape(glm::abs(scale), e.body != nullptr);
  if (!shape) return;  // nothing to collide with (an empty mesh)
  auto p = std::make_unique<PhysicsProxy>();
  p->entry = &e;
  p->trigger = c.isTrigger();
  p->offset = c.center() * scale;
  p->colliders.push_back(&c);
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(shape->shape());
  object->setWorldTransform(PoseAt(pos, rot, p->offset));
  object->setUserPointer(p.get());

  int flags = btCollisionObject::CF_STATIC_OBJECT;
  int group = kStatic | (p->trigger ? kTrigger : 0);
  int mask = p->trigger ? (kDynamic | kKinematic) : (kDynamic | kTrigger);
  if (e.body) {  // a trigger riding on its object's body
    const bool dynamic = e.main && e.main->dynamic;
    flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    group = (dynamic ? kDynamic : kKinematic) | kTrigger;
    mask = dynamic ? kAll : (kDynamic | kStatic | kKinematic);
    if (e.main) object->setIgnoreCollisionCheck(e.main->object.get(), true);
  }
  if (p->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  world.addCollisionObject(object.get(), group, mask);
  // Static objects sleep, so a step skips their bounds; what rides a body stays awake.
  object->forceActivationState(e.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);

  p->shapes.push_back(std::move(shape));
  p->object = std::move(object);
  e.parts.push_back(std::move(p));
}

void PhysicsWorld::Impl::Teardown(PhysicsEntry& e) {
  if (e.main) {
    btRigidBody* rigid = e.main->rigid();
    if (e.body) {
      if (e.main->dynamic) {  // kept for the rebuilt body, or for reading while out of the world
        e.body->velocity_ = ToVec3(rigid->getLinearVelocity());
        e.body->angularVelocity_ = ToVec3(rigid->getAngularVelocity());
      }
      e.body->rigid_ = nullptr;
    }
    world.removeRigidBody(rigid);
    e.main.reset();
  }
  for (auto& p : e.parts) world.removeCollisionObject(p->object.get());
  e.parts.clear();
  e.built = false;
}

void PhysicsWorld::Impl::PushPose(PhysicsEntry& e) {
  const Transform& t = e.object->transform();
  const Vec3 pos = t.position();
  const Quat rot = t.rotation();
  if (e.main) {
    e.main->rigid()->setCenterOfMassTransform(PoseAt(pos, rot, e.main->offset));  // and its inertia
    world.updateSingleAabb(e.main->object.get());
  }
  for (auto& p : e.parts) {
    p->object->setWorldTransform(PoseAt(pos, rot, p->offset));
    world.updateSingleAabb(p->object.get());
  }
}

// (2) This step's forces, and the frozen parts of the velocities zeroed.
void PhysicsWorld::Impl::ApplyForces() {
  for (PhysicsEntry* e : moving) {
    RigidBody& b = *e->body;
    btRigidBody* rigid = e->main->rigid();
    const float cushion = b.DescentCushion(rigid->getLinearVelocity().y());
    if (cushion > 0.0f) b.pendingForce_.y += cushion * b.mass_;
    if (b.pendingForce_ != Vec3(0.0f)) rigid->applyCentralForce(ToBt(b.pendingForce_));
    b.pendingForce_ = Vec3(0.0f);
    rigid->setLinearVelocity(rigid->getLinearVelocity() * rigid->getLinearFactor());
    rigid->setAngularVelocity(rigid->getAngularVelocity() * rigid->getAngularFactor());
    e->stepStart = rigid->getWorldTransform();
  }
}

// (4) Bodies' poses to their transforms, marked unchanged so the next sync does not push them back.
void PhysicsWorld::Impl::WriteBack() {
  for (PhysicsEntry* e : moving) {
    Transform& t = e->object->transform();
    if (e->body->constraints() == kFreezeAll) {
      // Frozen whole, it keeps its pose to the bit: Bullet's step still rounds the rotation a
      // little each time it turns it into a quaternion and back.
      e->main->rigid()->setCenterOfMassTransform(e->stepStart);
      t.ClearChanged();
      continue;
    }
    const btTransform& pose = e->main->object->getWorldTransform();
    if (!(pose == e->stepStart)) {
      const Quat rot = ToQuat(pose.getRotation());
      const Vec3 pos = ToVec3(pose.getOrigin()) - rot * e->main->offset;
      t.SetRotation(rot);
      t.SetPosition(pos);
      for (auto& p : e->parts) p->object->setWorldTransform(PoseAt(pos, rot, p->offset));
    }
    t.ClearChanged();
    if (!e->dirty) Unqueue(*e);  // queued by the pose just written, which Bullet has already
  }
}

// (5) Trigger pairs from the exact contacts of this step, plus what fast bodies passed through.
void PhysicsWorld::Impl::CollectTouches() {
  triggers.Begin();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const auto* p0 = static_cast<const PhysicsProxy*>(m->getBody0()->getUserPointer());
    const auto* p1 = static_cast<const PhysicsProxy*>(m->getBody1()->getUserPointer());
    if (!p0 || !p1 || (!p0->trigger && !p1->trigger) || p0->entry == p1->entry) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& point = m->getContactPoint(j);
      triggers.Add(p0->ColliderAt(point.m_index0), p1->ColliderAt(point.m_index1),
                   point.getDistance());
    }
  }
  for (PhysicsEntry* e : moving) SweepTriggers(*e);
  triggers.Finish();
}

// A body moving more than its half thickness in a step could skip a thin trigger between two
// discrete poses: sweep its shapes from the old pose to the new one (Bullet's own continuous
// collision ignores objects without contact response).
void PhysicsWorld::Impl::SweepTriggers(PhysicsEntry& e) {
  const PhysicsProxy& p = *e.main;
  const btTransform& from = e.stepStart;
  const btTransform& to = p.object->getWorldTransform();
  if (p.shapes.empty() || (to.getOrigin() - from.getOrigin()).length2() <= p.sweepThreshold2)
    return;
  TriggerSweep sweep(&e, triggers);
  sweep.m_collisionFilterGroup = p.object->getBroadphaseHandle()->m_collisionFilterGroup;
  sweep.m_collisionFilterMask = p.object->getBroadphaseHandle()->m_collisionFilterMask;
  for (size_t i = 0; i < p.shapes.size(); ++i) {
    btCollisionShape* shape = p.shapes[i]->shape();
    if (!shape->isConvex()) continue;
    const btTransform local = p.compound ? p.compound->getChildTransform(static_cast<int>(i))
                                         : btTransform::getIdentity();
    sweep.collider = p.colliders[i];
    world.convexSweepTest(static_cast<btConvexShape*>(shape), from * local, to * local, sweep);
  }
}

PhysicsWorld::PhysicsWorld(Scene& /*scene*/) : impl_(std::make_unique<Impl>(gravity_)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
  if (!(dt > 0.0f)) return;
  Impl& m = *impl_;
  if (dt != stepDt_) {
    stepDt_ = dt;
    for (PhysicsEntry* e : m.bodies) e->body->ApplyDamping();  // drag is per step length
  }
  m.Sync();
  if (!m.settled) {  // the scene's colliders are built: the trees of the scene before may go
    m.settled = true;
    MeshCollider::KeepSharedTrees();
  }
  m.ApplyForces();
  m.world.stepSimulation(dt, 0, dt);  // exactly one step of dt, no interpolation
  m.WriteBack();
  m.CollectTouches();
  m.triggers.Report();
}

void PhysicsWorld::SetGravity(const Vec3& acceleration) {
  gravity_ = acceleration;
  impl_->world.setGravity(ToBt(acceleration));
  for (PhysicsEntry* e : impl_->bodies) e->body->ApplyGravity();
}

int PhysicsWorld::collisionObjectCount() const { return impl_->world.getNumCollisionObjects(); }

size_t PhysicsWorld::entryCount() const { return impl_->entries.size(); }

size_t PhysicsWorld::touchingPairCount() const { return impl_->triggers.touchingCount(); }

void PhysicsWorld::Add(Collider& collider) {
  if (collider.entry_) return;
  PhysicsEntry& e = impl_->EntryFor(collider.gameObject());
  e.colliders.push_back(&collider);
  e.dirty = true;
  impl_->Queue(e);
  collider.world_ = this;
  collider.entry_ = &e;
  collider.serial_ = impl_->nextSerial++;
}

void PhysicsWorld::Remove(Collider& collider) {
  PhysicsEntry* e = collider.entry_;
  collider.world_ = nullptr;
  collider.entry_ = nullptr;
  if (!e) return;
  impl_->Teardown(*e);  // its Bullet objects point at this collider: out now, rebuilt next step
  e->colliders.erase(std::remove(e->colliders.begin(), e->colliders.end(), &collider),
                     e->colliders.end());
  MarkDirty(e);
  impl_->RemoveIfEmpty(e);
}

void PhysicsWorld::Add(RigidBody& body) {
  if (body.entry_) return;
  PhysicsEntry& e = impl_->EntryFor(body.gameObject());
  if (e.body) {
    std::fprintf(stderr, "RigidBody on '%s': the object already has a body; this one is ignored\n",
                 body.gameObject().name().c_str());
    body.world_ = nullptr;
    return;
  }
  e.body = &body;
  MarkDirty(&e);
  auto& bodies = impl_->bodies;
  bodies.insert(std::upper_bound(bodies.begin(), bodies.end(), &e,
                                 [](const PhysicsEntry* a, const PhysicsEntry* b) {
                                   return a->order < b->order;
                                 }),
                &e);
  body.world_ = this;
  body.entry_ = &e;
}

void PhysicsWorld::Remove(RigidBody& body) {
  PhysicsEntry* e = body.entry_;
  body.world_ = nullptr;
  body.entry_ = nullptr;
  if (!e) return;
  impl_->Teardown(*e);
  e->body = nullptr;
  auto& bodies = impl_->bodies;
  bodies.erase(std::remove(bodies.begin(), bodies.end(), e), bodies.end());
  MarkDirty(e);
  impl_->RemoveIfEmpty(e);
}

void PhysicsWorld::MarkDirty(PhysicsEntry* entry) {
  entry->dirty = true;
  impl_->Queue(*entry);
}

}  // namespace pp
