// An axis-aligned box, as meshes and renderers report their extent.
#pragma once

#include <cmath>

#include "engine/math/MathTypes.h"

namespace pp {

struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  bool Contains(const Vec3& p) const {  // faces included
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
  void Encapsulate(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  Bounds Transformed(const Mat4& m) const;  // the box around this box under an affine transform
};

inline Bounds Bounds::Transformed(const Mat4& m) const {
  const Vec3 c = Vec3(m * Vec4(center(), 1.0f));
  const Vec3 e = extents();
  Vec3 r{0, 0, 0};
  for (int col = 0; col < 3; ++col) {  // each axis of the box adds |column| times its half size
    r += Vec3(std::fabs(m[col].x), std::fabs(m[col].y), std::fabs(m[col].z)) * e[col];
  }
  return {c - r, c + r};
}

}  // namespace pp
