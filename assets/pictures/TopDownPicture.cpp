/*
 * Renders a map from above in software. The map's scenery is built into a temporary scene, each
 * mesh triangle there is moved to world space, and those not too steep go to a rasteriser holding
 * one height and one colour per pixel. Only after the last triangle are the buffers turned into
 * RGBA bytes, since the shadow step compares finished heights of neighbouring pixels.
 */
#include "assets/pictures/TopDownPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/maps/CityScenery.h"
#include "scenes/maps/HavanaScenery.h"
#include "scenes/maps/IndustrialScenery.h"
#include "scenes/maps/MountainsScenery.h"
#include "scenes/maps/SceneryKit.h"
#include "scenes/menu/MapPictures.h"

namespace pp {
namespace {

using MapPictures::Area;
using MapPictures::AreaOf;
using MapPictures::Height;
using MapPictures::Width;

void BuildScenery(Scene& s, Map map) {
  GameObject* root = SceneryKit::MakeMapRoot(s);
  root->SetActive(false);  // its pieces never wake: no colliders or draw lists, only their meshes
  switch (map) {
    case Map::Industrial: BuildIndustrialScenery(s, *root); break;
    case Map::Mountains: BuildMountainsScenery(s, *root); break;
    case Map::City: BuildCityScenery(s, *root); break;
    case Map::Havana: BuildHavanaScenery(s, *root); break;
  }
}

// Red sits in the lowest byte, then green, then blue; the top byte is dropped. 0xFF0000FF gives
// (1, 0, 0).
Vec3 Unpack(uint32_t rgba) {
  return {static_cast<float>(rgba & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
          static_cast<float>((rgba >> 16) & 0xFF) / 255.0f};
}

// A height buffer and a colour buffer filled triangle by triangle; the highest surface wins.
class TopDown {
 public:
  // The very low starting height lets real surfaces win their first test; pixels that no triangle
  // covers keep the grey-green fill.
  TopDown(const Area& area, int w, int h)
      : a_(area), w_(w), h_(h), height_(static_cast<size_t>(w) * h, -1e9f),
        colour_(static_cast<size_t>(w) * h, Vec3(0.36f, 0.42f, 0.36f)) {}

  void Triangle(const Vec3 p[3], const Vec3& colour) {
    Vec2 q[3];
    for (int i = 0; i < 3; ++i) {
      const Vec2 f = a_.Place(p[i].x, p[i].z);
      // Rows count downward, so the second coordinate is flipped: a place of (0.25, 0.75) in a 400
      // by 200 picture lands at (100, 50).
      q[i] = {f.x * w_, (1.0f - f.y) * h_};
    }
    const float area = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y);
    // Slivers are dropped before the weights below divide by this area. Its sign is kept, so both
    // windings give positive weights inside.
    if (std::fabs(area) < 1e-6f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({q[0].x, q[1].x, q[2].x}))));
    const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::max({q[0].x, q[1].x, q[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({q[0].y, q[1].y, q[2].y}))));
    const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max({q[0].y, q[1].y, q[2].y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        // Barycentric weights at the pixel's centre. For corners (0,0), (4,0), (0,4) the area term
        // is 16, and pixel (1,1) gets 0.25, 0.375 and 0.375; a negative weight means outside.
        const float w0 = ((q[1].x - px) * (q[2].y - py) - (q[2].x - px) * (q[1].y - py)) / area;
        const float w1 = ((q[2].x - px) * (q[0].y - py) - (q[0].x - px) * (q[2].y - py)) / area;
        const float w2 = 1.0f - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float hgt = w0 * p[0].y + w1 * p[1].y + w2 * p[2].y;
        const size_t i = static_cast<size_t>(y) * w_ + x;
        // On equal heights the triangle drawn first stays.
        if (hgt <= height_[i]) continue;
        height_[i] = hgt;
        colour_[i] = colour;
      }
    }
  }

  // Shades by height and darkens where a neighbour toward the light stands higher.
  void Finish(Pixels& out) const {
    out.width = w_;
    out.height = h_;
    out.rgba.assign(static_cast<size_t>(w_) * h_ * 4, 0);
    uint8_t* px = out.rgba.data();
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        const size_t i = static_cast<size_t>(y) * w_ + x;
        const float here = height_[i];
        // Brightness rises from 1.0 at height 0 to 1.25 at height 30, then stays there.
        float shade = 1.0f + std::clamp(here / 120.0f, 0.0f, 0.25f);
        for (int k = 1; k <= 3; ++k) {  // a short shadow toward the bottom-right
          if (x < k || y < k) break;
          const float up = height_[static_cast<size_t>(y - k) * w_ + (x - k)];
          // The needed step grows with distance, 1.5 for the nearest diagonal pixel and 4.5 for
          // the third; the first hit ends the search, so a pixel darkens once at most.
          if (up > here + 1.5f * k) {
            shade *= 0.72f;
            break;
          }
        }
        // The height shade can push a channel past 1, which would not fit a byte.
        const Vec3 c = glm::clamp(colour_[i] * shade, Vec3(0.0f), Vec3(1.0f));
        px[i * 4 + 0] = static_cast<uint8_t>(c.r * 255.0f + 0.5f);
        px[i * 4 + 1] = static_cast<uint8_t>(c.g * 255.0f + 0.5f);
        px[i * 4 + 2] = static_cast<uint8_t>(c.b * 255.0f + 0.5f);
        px[i * 4 + 3] = 255;
      }
    }
  }

 private:
  Area a_;
  int w_, h_;
  std::vector<float> height_;
  std::vector<Vec3> colour_;
};

}  // namespace

Pixels DrawTopDownPicture(Map map) {
  const Area area = AreaOf(map);
  TopDown picture(area, Width(map), Height(map));
  Services services;  // the scenery reads none of them: it is made from fixed seeds
  {
    // Declared before the scene, so it is in force during the build and outlives the scene.
    const SceneryKit::LooksOnly looksOnly;  // nothing touches the scratch scenery: no colliders
    Scene scratch(services, -1);  // built, read and dropped
    BuildScenery(scratch, map);
    for (size_t o = 0; o < scratch.objectCount(); ++o) {
      const GameObject* object = scratch.objectAt(o);
      const MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
      if (!renderer || !renderer->mesh) continue;
      const Mesh& mesh = *renderer->mesh;
      const Mat4& m = object->transform().localToWorld();
      const Vec3 tint(renderer->color.r, renderer->color.g, renderer->color.b);
      // Written as t + 2 so that an empty index list or an incomplete last triple is skipped
      // without unsigned wraparound.
      for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Vec3 p[3];
        Vec3 colour(0.0f);
        for (int k = 0; k < 3; ++k) {
          const uint32_t v = mesh.indices[t + k];
          p[k] = Vec3(m * Vec4(mesh.positions[v], 1.0f));
          colour += Unpack(mesh.colors[v]);
        }
        const Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        const float len = glm::length(n);
        if (len <= 0) continue;
        // 1 for level ground, 0 for a wall; the absolute value makes the winding irrelevant.
        const float upness = std::fabs(n.y) / len;
        if (upness < 0.25f) continue;  // walls are seen edge-on from above
        // Mean vertex colour times the object's tint, dimmed by slope: level keeps 1.0, 45 degrees
        // about 0.91.
        picture.Triangle(p, colour / 3.0f * tint * (0.7f + 0.3f * upness));
      }
    }
  }
  Pixels out;
  picture.Finish(out);
  return out;
}

}  // namespace pp
