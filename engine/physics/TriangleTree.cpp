#include "engine/physics/TriangleTree.h"

#include <btBulletCollisionCommon.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <thread>

#include "engine/physics/BulletConvert.h"

namespace pp {

namespace {

constexpr int kLazyTreeTag = 0x54524545;  // a shape's user index: the shape is a LazyTreeShape

std::atomic<bool> gBackground{true};
std::atomic<size_t> gTreesBuilt{0};

// One thread that builds the trees handed to it, oldest first. It holds a tree only while
// building it, so a tree every owner let go of is skipped, and one let go of meanwhile is freed
// by the worker when done. Joined at exit.
class TreeWorker {
 public:
  ~TreeWorker() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Add(const std::shared_ptr<TriangleTree>& tree) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) return;
    queue_.push_back(tree);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
  }

  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }

 private:
  void Run() {
    pthread_setname_np(pthread_self(), "pp-trees");
    // The lowest priority: the worker takes what the game's own threads leave (the second core
    // while the scene is built) and yields to them while the first frames are drawn. A thread
    // that needs a tree the worker is on waits for it, and the worker then has the core.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) break;
      std::weak_ptr<TriangleTree> next = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      if (std::shared_ptr<TriangleTree> tree = next.lock()) tree->Ensure();  // freed here if last
      lock.lock();
      busy_ = false;
      if (queue_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable wake_;  // work queued, or stop
  std::condition_variable idle_;  // the queue ran dry
  std::deque<std::weak_ptr<TriangleTree>> queue_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: started once the rest is made
};

TreeWorker& Worker() {
  static TreeWorker worker;
  return worker;
}

}  // namespace

// Bullet's shape of a static triangle mesh, made without its tree (the box is premade, which is
// all the broadphase reads). Bullet reaches the tree through processAllTriangles (contacts,
// concave queries, debug drawing), through the non-virtual performRaycast / performConvexcast of
// ray and sweep tests (the engine's callbacks and its dispatcher ensure the tree first: see
// PhysicsWorld), and through setLocalScaling (ensured here).
class LazyTreeShape final : public btBvhTriangleMeshShape {
 public:
  LazyTreeShape(btStridingMeshInterface* mesh, TriangleTree* owner)
      : btBvhTriangleMeshShape(mesh, true, false), owner_(owner) {
    setUserIndex(kLazyTreeTag);
  }

  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override {
    owner_->Ensure();
    btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
  }

  void setLocalScaling(const btVector3& scaling) override {
    owner_->Ensure();  // Bullet then rebuilds the tree at the new scale, never during the worker's
    btBvhTriangleMeshShape::setLocalScaling(scaling);
  }

  TriangleTree* owner() const { return owner_; }

 private:
  TriangleTree* owner_;
};

TriangleTree::TriangleTree(std::shared_ptr<const MeshCollider::Mesh> mesh, const Vec3& scale)
    : mesh_(std::move(mesh)), scale_(scale) {
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh_->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = static_cast<int>(mesh_->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_->vertices.data());
  part.m_vertexStride = sizeof(Vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  array_ = std::make_unique<btTriangleIndexVertexArray>();
  array_->addIndexedMesh(part, PHY_INTEGER);
  array_->setScaling(ToBt(scale));  // before the tree is built, which reads the scaled triangles
  // The box given up front: otherwise Bullet finds it by walking every triangle six times.
  Vec3 lo = mesh_->vertices[0], hi = lo;
  for (const Vec3& v : mesh_->vertices) {  // plain compares: glm::min and max call fminf, fmaxf
    for (int axis = 0; axis < 3; ++axis) {
      lo[axis] = v[axis] < lo[axis] ? v[axis] : lo[axis];
      hi[axis] = v[axis] > hi[axis] ? v[axis] : hi[axis];
    }
  }
  lo *= scale;  // the scale is positive (the absolute world scale)
  hi *= scale;
  array_->setPremadeAabb(ToBt(lo), ToBt(hi));
  shape_ = std::make_unique<LazyTreeShape>(array_.get(), this);
}

TriangleTree::~TriangleTree() = default;

btCollisionShape* TriangleTree::shape() const { return shape_.get(); }

void TriangleTree::Ensure() {
  if (built()) return;
  std::call_once(once_, [this] { Build(); });  // a second caller waits for the first
}

void TriangleTree::Build() {
  shape_->buildOptimizedBvh();
  built_.store(true, std::memory_order_release);
  gTreesBuilt.fetch_add(1, std::memory_order_relaxed);
}

void TriangleTree::EnsureFor(const btCollisionObject* object) {
  if (!object) return;
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape && shape->getUserIndex() == kLazyTreeTag) {
    static_cast<const LazyTreeShape*>(shape)->owner()->Ensure();
  }
}

void TriangleTree::BuildSoon(const std::shared_ptr<TriangleTree>& tree) {
  if (tree && !tree->built() && backgroundBuilding()) Worker().Add(tree);
}

void TriangleTree::SetBackgroundBuilding(bool on) { gBackground.store(on); }

bool TriangleTree::backgroundBuilding() { return gBackground.load(); }

void TriangleTree::WaitForWorker() { Worker().Wait(); }

size_t TriangleTree::treesBuiltSoFar() { return gTreesBuilt.load(); }

}  // namespace pp
