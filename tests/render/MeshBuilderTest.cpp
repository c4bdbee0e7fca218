// The mesh builders: counts, bounds, unit outward normals, front faces wound for the left-handed
// world, terrain heights and slopes, and merged pieces under their transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/ext/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace pp {
namespace {

// Every triangle is a front face: cross(b - a, c - a) points against its vertices' normals.
void ExpectFrontFacesOutward(const Mesh& m, const std::string& name) {
  // The bound i + 2 skips an incomplete last triangle, and a mesh without indices passes.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    // For a floor with normals (0, 1, 0), the corners (0,0,0), (1,0,0), (0,0,1) give the cross
    // product (0, -1, 0), which passes; swapping the last two gives (0, 1, 0) and fails.
    const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // Only the sign of the dot product counts, so the sum needs no normalising. A triangle without
    // area gives 0 and fails as well.
    const Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    ASSERT_LT(glm::dot(face, n), 0.0f) << name << " triangle " << i / 3;
  }
}

void ExpectUnitNormals(const Mesh& m, const std::string& name) {
  for (size_t i = 0; i < m.normals.size(); ++i) {
    ASSERT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f) << name << " vertex " << i;
  }
}

// One row of the shape table: how to build the mesh and what must come out.
struct ShapeCase {
  std::string name;
  // Called inside the loop, so a failure while building already carries the shape's name from
  // SCOPED_TRACE.
  std::function<Mesh()> build;
  size_t vertices;
  size_t indices;
  Vec3 min, max;
  bool convexAroundOrigin;  // every normal points away from the centre
};

TEST(MeshBuilderTest, ShapesHaveTheirCountsBoundsAndOutwardNormals) {
  const Color red = Color::FromBytes(200, 30, 30);
  // Twelve segments give a cylinder 4 * 12 + 4 = 52 vertices and 144 indices. The last row asks
  // for one segment and expects the counts for three, 16 and 36. Its corners then stand at 0, 120
  // and 240 degrees, so x runs from cos 120 = -0.5 to 1 and z reaches about 0.866 either way.
  const std::vector<ShapeCase> cases = {
      {"box",
       [&] {
         // Four corners for each of six faces make 24 vertices, so each face can have its own
         // normals; two triangles a face make 36 indices.
         return MeshBuilder::Box({2, 4, 6}, red);
       },
       24,
       36,
       {-1, -2, -3},
       {1, 2, 3},
       true},
      {"cylinder",
       [&] { return MeshBuilder::Cylinder(0.5f, 2, 12, red); },
       4 * 12 + 4,
       12 * 12,
       {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f},
       true},
      {"cone",
       [&] { return MeshBuilder::Cone(1, 3, 8, red); },
       (8 + 1) + 8 + (1 + 8),
       8 * 6,
       {-1, -1.5f, -1},
       {1, 1.5f, 1},
       true},
      {"plane",
       [&] { return MeshBuilder::Plane(10, 4, red); },
       4,
       6,
       {-5, 0, -2},
       {5, 0, 2},
       false},
      {"segments clamped to 3",
       [&] { return MeshBuilder::Cylinder(1, 1, 1, red); },
       4 * 3 + 4,
       12 * 3,
       {-0.5f, -0.5f, -std::sin(2 * kPi / 3)},
       {1, 0.5f, std::sin(2 * kPi / 3)},
       true},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh m = c.build();
    std::string why;
    // Comes first and stops the test on failure, because the helpers below index the arrays
    // without checking.
    ASSERT_TRUE(m.Validate(&why)) << why;
    EXPECT_EQ(m.vertexCount(), c.vertices);
    EXPECT_EQ(m.indices.size(), c.indices);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(m.bounds().min[k], c.min[k], 1e-4f);
      EXPECT_NEAR(m.bounds().max[k], c.max[k], 1e-4f);
    }
    ExpectUnitNormals(m, c.name);
    ExpectFrontFacesOutward(m, c.name);
    for (size_t i = 0; i < m.vertexCount(); ++i) {
      EXPECT_EQ(m.colors[i], red.ToRgba8());
      if (c.convexAroundOrigin) {
        // Works because these shapes are centred on the origin: the box corner (1, 2, 3) with
        // normal (1, 0, 0) gives 1.
        ASSERT_GT(glm::dot(m.normals[i], m.positions[i]), 0.0f) << "vertex " << i;
      } else {
        // The plane passes through the origin, where the dot product would be 0, so its normals
        // are compared with straight up instead.
        ASSERT_EQ(m.normals[i], Vec3(0, 1, 0));
      }
    }
  }
}

TEST(MeshBuilderTest, BoxFacesAreFlat) {
  const Mesh m = MeshBuilder::Box({1, 1, 1}, Color::White());
  for (size_t i = 0; i < m.indices.size(); i += 3) {  // a triangle's corners share one normal
    EXPECT_EQ(m.normals[m.indices[i]], m.normals[m.indices[i + 1]]);
    EXPECT_EQ(m.normals[m.indices[i]], m.normals[m.indices[i + 2]]);
  }
}

TEST(MeshBuilderTest, HeightmapFollowsItsHeightsWithSmoothSlopeNormals) {
  // A ramp rising half a metre per metre along x, coloured by height.
  std::vector<Vec3> coloured;
  // Eight by four units in as many cells, centred on the origin: x runs from -4 to 4, so the
  // heights run from -1 to 3. Nine by five corners make the 45 vertices.
  const Mesh m = MeshBuilder::Heightmap(
      8, 4, 8, 4, [](float x, float) { return 0.5f * x + 1.0f; },
      [&](const Vec3& p, const Vec3&) {
        // Logs each call, so the size check below shows one colour call per vertex.
        coloured.push_back(p);
        return p.y > 1.0f ? Color::White() : Color::Black();
      });
  std::string why;
  ASSERT_TRUE(m.Validate(&why)) << why;
  EXPECT_EQ(m.vertexCount(), 9u * 5u);
  EXPECT_EQ(m.indices.size(), 8u * 4u * 6u);
  EXPECT_EQ(coloured.size(), m.vertexCount());
  EXPECT_NEAR(m.bounds().min.x, -4.0f, 1e-5f);
  EXPECT_NEAR(m.bounds().max.z, 2.0f, 1e-5f);
  EXPECT_NEAR(m.bounds().min.y, -1.0f, 1e-5f);
  EXPECT_NEAR(m.bounds().max.y, 3.0f, 1e-5f);
  // The surface y = 0.5x + 1 has the normal (-0.5, 1, 0) before scaling to unit length. The loop
  // includes the border vertices, so the edges must slope correctly too.
  const Vec3 slope = glm::normalize(Vec3(-0.5f, 1, 0));
  for (size_t i = 0; i < m.vertexCount(); ++i) {
    EXPECT_NEAR(m.positions[i].y, 0.5f * m.positions[i].x + 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(m.normals[i], slope), 1.0f, 1e-5f);
    EXPECT_EQ(m.colors[i], (m.positions[i].y > 1.0f ? Color::White() : Color::Black()).ToRgba8());
  }
  ExpectFrontFacesOutward(m, "ramp");
}

TEST(MeshBuilderTest, HeightmapFromSamplesAndItsWrongCountFallback) {
  // A single peak in the middle of a 2x2-cell grid: normals lean away from it.
  const std::vector<float> peak = {0, 0, 0, 0, 2, 0, 0, 0, 0};
  // Samples go row by row along x, then z, so index 4 is the middle, 3 and 5 its neighbours in x,
  // and 1 the one towards -z. The null colour function is accepted.
  const Mesh m = MeshBuilder::Heightmap(2, 2, 2, 2, peak, nullptr);
  ASSERT_EQ(m.vertexCount(), 9u);
  EXPECT_EQ(m.positions[4], Vec3(0, 2, 0));
  EXPECT_EQ(m.normals[4], Vec3(0, 1, 0));  // the top of the peak is level
  EXPECT_LT(m.normals[3].x, 0.0f);         // the west flank faces west
  EXPECT_GT(m.normals[5].x, 0.0f);
  EXPECT_LT(m.normals[1].z, 0.0f);  // the south flank faces south (-z)
  ExpectUnitNormals(m, "peak");

  // Three samples where nine are needed: the grid keeps its full size but lies flat at height 0.
  const Mesh flat = MeshBuilder::Heightmap(2, 2, 2, 2, std::vector<float>{1, 2, 3}, nullptr);
  ASSERT_EQ(flat.vertexCount(), 9u);
  for (const Vec3& p : flat.positions) EXPECT_EQ(p.y, 0.0f);
}

TEST(MeshBuilderTest, MergeMovesTintsAndKeepsFacesFrontUnderMirrors) {
  const Mesh box = MeshBuilder::Box({1, 1, 1}, Color::FromBytes(255, 255, 255));
  // The matrices apply from the right, so the box turns about its own centre before it moves to x
  // = 10. The other order would swing it round the origin.
  const Mat4 moved =
      glm::rotate(glm::translate(Mat4(1.0f), Vec3(10, 0, 0)), kPi / 2, Vec3(0, 1, 0));
  // A negative x scale mirrors the box, which reverses its triangles unless the merge swaps their
  // corners back.
  const Mat4 mirrored = glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 5, 0)), Vec3(-2, 1, 1));
  // The piece with a null mesh adds nothing: two boxes of 24 vertices and 36 indices make the 48
  // and 72 below.
  const Mesh m = MeshBuilder::Merge({{&box, moved, Color::FromBytes(255, 0, 0)},
                                     {&box, mirrored, Color::White()},
                                     {nullptr, Mat4(1.0f), Color::White()}});
  std::string why;
  ASSERT_TRUE(m.Validate(&why)) << why;
  ASSERT_EQ(m.vertexCount(), 48u);
  ASSERT_EQ(m.indices.size(), 72u);
  EXPECT_NEAR(m.bounds().min.x, -1.0f, 1e-5f);  // the mirrored box is two wide round x = 0
  EXPECT_NEAR(m.bounds().max.x, 10.5f, 1e-5f);
  EXPECT_NEAR(m.bounds().max.y, 5.5f, 1e-5f);
  // Pieces follow one another in list order, so the first 24 vertices are the turned box. Turning
  // keeps each corner sqrt(0.75) from the centre.
  for (size_t i = 0; i < 24; ++i) {
    EXPECT_EQ(m.colors[i], Color::FromBytes(255, 0, 0).ToRgba8());
    EXPECT_NEAR(glm::length(m.positions[i] - Vec3(10, 0, 0)), std::sqrt(0.75f), 1e-5f);
  }
  for (size_t i = 24; i < 48; ++i) EXPECT_EQ(m.colors[i], Color::White().ToRgba8());
  // The mirrored box is also stretched by 2, so its normals must come out at unit length in spite
  // of the scale.
  ExpectUnitNormals(m, "merged");
  ExpectFrontFacesOutward(m, "merged");
  for (size_t i = 0; i < m.vertexCount(); ++i) {  // still outward from each box's own centre
    const Vec3 centre = i < 24 ? Vec3(10, 0, 0) : Vec3(0, 5, 0);
    EXPECT_GT(glm::dot(m.normals[i], m.positions[i] - centre), 0.0f) << i;
  }
}

}  // namespace
}  // namespace pp
