// The OpenGL ES 3.0 backend: lit vertex-coloured meshes with one directional light, hemisphere
// ambient and distance fog, a sky gradient, soft particles, the 2D pass with textured and
// signed-distance fills, and an offscreen target at the render resolution scaled to the window
// before the first 2D pass, so the UI stays sharp at any render resolution.
// Every call needs the GL context it was created in to be current.
#pragma once

#include <memory>

#include "engine/render/RenderBackend.h"

namespace pp {

class GlBackend final : public RenderBackend {
 public:
  // Compiles the shaders in the current context; null, with a message, if it is not GL ES 3.0+
  // or a shader fails.
  static std::unique_ptr<GlBackend> Create();
  ~GlBackend() override;  // frees its GL objects; the context must still be current
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  void BeginFrame(const FrameTarget& target) override;
  void BeginCamera(const CameraPass& pass) override;
  void Upload(const std::shared_ptr<Mesh>& mesh) override;
  void DrawMesh(const std::shared_ptr<Mesh>& mesh, const Mat4& model, const Color& tint,
                MeshPass pass) override;
  void DrawSky() override;
  void DrawParticles(const ParticleVertex* vertices, size_t quadCount) override;
  void Draw2D(const DrawList2D& list, int screenWidth, int screenHeight) override;
  void EndFrame() override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

  void Finish();                  // waits until GL has drawn everything asked so far (for timing)
  int uploadedMeshCount() const;  // meshes with a GPU copy now (freed a while after they go)
  // Indices of the last 2D list left undrawn: everything before its last opaque full-screen quad.
  uint32_t hidden2DIndices() const;
  uint64_t picturesDrawn() const;  // pictures (texts) drawn into their places so far
  int pictureCount() const;        // pictures with a place now (freed when room is needed)
  static uint32_t PackNormal(const Vec3& n);  // as a vertex holds it: three signed 10-bit fractions

  struct Impl;

 private:
  explicit GlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace pp
