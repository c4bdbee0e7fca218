#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShape.h"

namespace pp {

namespace {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "Bullet reads the vertices as packed floats");
static_assert(sizeof(uint32_t) == sizeof(int), "Bullet reads the indices as ints");

constexpr float kHullMargin = 0.01f;  // Bullet adds a hull's margin outside it: keep the gap small

// Empty when the mesh is usable, else why not.
std::string Problem(const MeshCollider::Mesh& mesh) {
  if (mesh.indices.size() % 3 != 0) return "the index count is not a multiple of 3";
  for (uint32_t i : mesh.indices) {
    if (i >= mesh.vertices.size()) return "index " + std::to_string(i) + " is past the vertices";
  }
  for (const Vec3& v : mesh.vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return "a vertex is not finite";
    }
  }
  return {};
}

}  // namespace

bool MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  return SetMesh(std::make_shared<const Mesh>(Mesh{std::move(vertices), std::move(indices)}));
}

bool MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
  if (mesh) {
    const std::string problem = Problem(*mesh);
    if (!problem.empty()) {
      std::fprintf(stderr, "MeshCollider on '%s': %s; mesh unchanged\n",
                   gameObject().name().c_str(), problem.c_str());
      return false;
    }
  }
  mesh_ = std::move(mesh);
  ShapeChanged();
  return true;
}

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(const Vec3& scale, bool dynamic) const {
  if (!mesh_ || mesh_->indices.empty()) return nullptr;
  if (dynamic) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& v : mesh_->vertices) hull->addPoint(ToBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return std::make_unique<ColliderShape>(std::move(hull));
  }
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh_->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = static_cast<int>(mesh_->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_->vertices.data());
  part.m_vertexStride = sizeof(Vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  auto array = std::make_unique<btTriangleIndexVertexArray>();
  array->addIndexedMesh(part, PHY_INTEGER);
  array->setScaling(ToBt(scale));  // before the tree is built, which reads the scaled triangles
  auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
  return std::make_unique<ColliderShape>(std::move(shape), std::move(array), mesh_);
}

}  // namespace pp
