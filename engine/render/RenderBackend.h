// What the render system draws through: a GPU backend in a window, or a null one headless. The
// render system calls, per frame: BeginFrame, then for each camera BeginCamera followed by its
// draws and its 2D pass, then the 2D pass of canvases under no camera, then EndFrame.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RenderTypes.h"

namespace pp {

class DrawList2D;
class Mesh;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Unique to this backend in the process, never reused: tells what holds a mesh's GPU copy.
  uint64_t instanceId() const { return instanceId_; }

  virtual void BeginFrame(const FrameTarget& target) = 0;  // the whole target cleared to black
  virtual void BeginCamera(const CameraPass& pass) = 0;    // viewport, clear, view and lighting
  // One mesh; the backend keeps its GPU copy while the mesh lives and refreshes it on a new
  // version.
  virtual void DrawMesh(const std::shared_ptr<Mesh>& mesh, const Mat4& model, const Color& tint,
                        MeshPass pass) = 0;
  // Makes the mesh's GPU copy now, before it is first drawn (nothing for a backend without one).
  virtual void Upload(const std::shared_ptr<Mesh>& /*mesh*/) {}
  virtual void DrawSky() = 0;  // fills what the camera's opaque draws left empty
  virtual void DrawParticles(const ParticleVertex* vertices, size_t quadCount) = 0;  // 4 per quad
  // Screen-space triangles over the whole window (an offscreen 3D picture is scaled onto the
  // window first); screen size is what the list's pixels refer to.
  virtual void Draw2D(const DrawList2D& list, int screenWidth, int screenHeight) = 0;
  virtual void EndFrame() = 0;  // the finished image is in the window's back buffer
  // The last finished image at window size, top row first; call before the buffers are swapped.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

 private:
  static uint64_t NextInstanceId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }
  const uint64_t instanceId_ = NextInstanceId();
};

}  // namespace pp
