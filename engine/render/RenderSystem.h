// Draws the current scene each frame through a backend: active cameras in order of depth, each
// with its 3D pass (the static batch, the other meshes culled to its view, the sky, blob shadows,
// translucent meshes back to front, particles) and then the canvases under its object; canvases
// under no camera draw last, over everything.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderTypes.h"

namespace pp {

class Camera;
class CanvasBase;
class Mesh;
class MeshRenderer;
class RenderBackend;
class RenderRegistry;

class RenderSystem final : public EngineSystem {
 public:
  explicit RenderSystem(RenderBackend& backend);  // the backend outlives the system
  ~RenderSystem() override;

  void Render(Scene& scene) override;  // one frame of the scene, on the display's size
  // A scene of its own (e.g. the ads' overlay) whose canvases draw after every canvas of the
  // shown scene, in the order added; not owned, and it must outlive the system's frames.
  void AddOverlay(Scene* overlay) { overlays_.push_back(overlay); }

  RenderBackend& backend() { return backend_; }        // e.g. for a screenshot of what was drawn
  const RenderStats& stats() const { return stats_; }  // of the last frame

 private:
  struct CameraEntry {
    Camera* camera;
    int depth;
    size_t order;
  };
  struct CanvasEntry {
    CanvasBase* canvas;
    const Camera* owner;  // null: under no camera
    int sortingOrder;
    size_t order;
  };
  struct Translucent {
    MeshRenderer* renderer;
    float distance;
  };
  struct ParticleRef {
    float depth;
    uint32_t system;
    uint32_t index;
  };

  void CollectCanvases(const Scene& scene);
  void DrawCamera(const Camera& camera, const RenderRegistry* registry, const Environment& env,
                  const FrameTarget& target, int screenWidth, int screenHeight);
  void DrawParticles(const RenderRegistry& registry, const CameraPass& pass);
  void DrawCanvases(const Camera* owner, int screenWidth, int screenHeight);

  RenderBackend& backend_;
  RenderStats stats_;
  std::shared_ptr<Mesh> shadowDisc_;
  std::vector<CameraEntry> cameras_;  // reused each frame: nothing here allocates after warm-up
  std::vector<CanvasEntry> canvases_;
  std::vector<Translucent> translucent_;
  std::vector<Translucent> opaque_;  // this camera's unbatched opaque meshes, nearest first
  std::vector<std::pair<float, size_t>> batchOrder_;  // visible static batches, nearest first
  std::vector<ParticleRef> particleRefs_;
  std::vector<ParticleVertex> particleVertices_;
  DrawList2D list2D_;
  std::vector<Scene*> overlays_;
};

}  // namespace pp
