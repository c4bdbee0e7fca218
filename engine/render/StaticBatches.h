// The scene's static mesh renderers merged into a few large meshes in world space, their material
// colours baked into the vertex colours, so a map of hundreds of pieces draws in a few calls:
// one mesh per square of the ground (by each renderer's position), so that a camera draws only
// the squares in its view.
// Built the first time the scene is drawn; rebuilt when a merged renderer is switched off,
// deactivated or destroyed. Static renderers that wake or come back on after the last build, and
// translucent ones, draw alone like dynamic ones.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneModule.h"

namespace pp {

class Mesh;
class MeshRenderer;
class RenderRegistry;
class Scene;

class StaticBatches final : public SceneModule {
 public:
  static constexpr size_t kMaxVertices = 1u << 20;  // per batch: keeps each upload a sane size
  static constexpr float kCellSize = 250.0f;         // world units: a map holds a few dozen

  explicit StaticBatches(Scene& scene);
  ~StaticBatches() override;

  // Called with each batch as soon as it is complete, so its GPU copy can be made (and its
  // arrays freed) before the next is built.
  using BatchReady = std::function<void(const std::shared_ptr<Mesh>&)>;

  // Builds once, rebuilds if a member went away or another drawer (drawerId: a backend's
  // instanceId) asks, as the batches may have handed their arrays to the one before.
  void Refresh(const RenderRegistry& registry, const BatchReady& ready = nullptr,
               uint64_t drawerId = 0);
  const std::vector<std::shared_ptr<Mesh>>& meshes() const { return meshes_; }  // world space
  size_t memberCount() const { return members_.size(); }  // renderers merged in the last build
  int buildCount() const { return builds_; }              // builds so far (tests, diagnostics)
  void MemberSwitched() { switched_ = true; }  // a merged renderer was switched off or on

 private:
  void Build(const RenderRegistry& registry, const BatchReady& ready);
  bool MembersStillDrawn() const;

  std::vector<std::shared_ptr<Mesh>> meshes_;
  std::vector<Ref<MeshRenderer>> members_;
  const Scene& scene_;
  // The members are looked over again only when the scene's make-up or a member's switch moved.
  uint64_t checkedHierarchy_ = 0;
  bool checked_ = false, switched_ = false;
  bool built_ = false;
  int builds_ = 0;
  uint64_t drawerId_ = 0;  // of the last build
};

}  // namespace pp
