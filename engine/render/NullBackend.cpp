/*
 * Stands in for a GPU by tallying the calls of a frame. BeginFrame starts the tally afresh, so the
 * counts stay readable after a frame until the next one begins.
 */
#include "engine/render/NullBackend.h"

#include "engine/render/DrawList2D.h"
#include "engine/render/Mesh.h"

namespace pp {

void NullBackend::BeginFrame(const FrameTarget& target) {
  // The running frame total is carried across the reset that zeroes the rest.
  const int64_t frames = counts_.frames + 1;
  counts_ = {};
  counts_.frames = frames;
  counts_.target = target;
}

void NullBackend::BeginCamera(const CameraPass& pass) {
  ++counts_.cameras;
  lastCamera_ = pass;
}

void NullBackend::DrawMesh(const std::shared_ptr<Mesh>& mesh, const Mat4& /*model*/,
                           const Color& /*tint*/, MeshPass /*pass*/) {
  if (!mesh) return;
  ++counts_.meshDraws;
  // triangleCount still answers after a mesh has released its arrays, so indices.size() would not
  // do here.
  counts_.triangles += static_cast<int64_t>(mesh->triangleCount());
}

void NullBackend::DrawParticles(const ParticleVertex* /*vertices*/, size_t quadCount) {
  ++counts_.particleDraws;
  counts_.particleQuads += static_cast<int>(quadCount);
}

void NullBackend::Draw2D(const DrawList2D& list, int /*screenWidth*/, int /*screenHeight*/) {
  ++counts_.lists2D;
  counts_.commands2D += static_cast<int>(list.commands.size());
}

bool NullBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  rgba.clear();
  width = height = 0;
  return false;
}

}  // namespace pp
