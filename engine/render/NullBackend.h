// The headless backend: draws nothing, counts what it was asked to draw.
#pragma once

#include "engine/render/RenderBackend.h"

namespace pp {

class NullBackend final : public RenderBackend {
 public:
  struct Counts {
    int64_t frames = 0;
    int cameras = 0;  // these count the last frame only
    int meshDraws = 0;
    int64_t triangles = 0;
    int skyDraws = 0;
    int particleDraws = 0;
    int particleQuads = 0;
    int lists2D = 0;
    int commands2D = 0;
    FrameTarget target;
  };

  void BeginFrame(const FrameTarget& target) override;
  void BeginCamera(const CameraPass& pass) override;
  void DrawMesh(const std::shared_ptr<Mesh>& mesh, const Mat4& model, const Color& tint,
                MeshPass pass) override;
  void DrawSky() override { ++counts_.skyDraws; }
  void DrawParticles(const ParticleVertex* vertices, size_t quadCount) override;
  void Draw2D(const DrawList2D& list, int screenWidth, int screenHeight) override;
  void EndFrame() override {}
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;  // false: no image

  const Counts& counts() const { return counts_; }  // of the last frame (frames: all so far)
  const CameraPass& lastCamera() const { return lastCamera_; }

 private:
  Counts counts_;
  CameraPass lastCamera_;
};

}  // namespace pp
