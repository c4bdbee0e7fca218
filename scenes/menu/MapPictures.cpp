#include "scenes/menu/MapPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "scenes/maps/CityScenery.h"
#include "scenes/maps/HavanaScenery.h"
#include "scenes/maps/IndustrialScenery.h"
#include "scenes/maps/MountainsScenery.h"
#include "scenes/maps/PadPositions.h"
#include "scenes/maps/SceneryKit.h"

namespace pp {
namespace MapPictures {
namespace {

constexpr int kLongSide = 640;     // pixels along the picture's longer side
constexpr float kMargin = 0.06f;  // of the bounds, on every side, so edge pads are not cut

struct Area {
  float xMin, xMax, zMin, zMax;
  bool turned() const { return xMax - xMin < zMax - zMin; }  // a tall map is shown turned a quarter
  // Fractions of the picture from its bottom-left corner; a turned map has world +z to the right.
  Vec2 Place(float x, float z) const {
    const float u = (x - xMin) / (xMax - xMin), v = (z - zMin) / (zMax - zMin);
    return turned() ? Vec2(v, 1.0f - u) : Vec2(u, v);
  }
  float aspect() const {
    const float a = (xMax - xMin) / (zMax - zMin);
    return turned() ? 1.0f / a : a;
  }
};

Area AreaOf(Map map) {
  const PadPositions::FlightBounds* b = nullptr;
  switch (map) {
    case Map::Industrial: b = &PadPositions::IndustrialBounds(); break;
    case Map::Mountains: b = &PadPositions::MountainsBounds(); break;
    case Map::City: b = &PadPositions::CityBounds(); break;
    case Map::Havana: b = &PadPositions::HavanaBounds(); break;
  }
  const float mx = (b->xMax - b->xMin) * kMargin, mz = (b->zMax - b->zMin) * kMargin;
  return {b->xMin - mx, b->xMax + mx, b->zMin - mz, b->zMax + mz};
}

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

Vec3 Unpack(uint32_t rgba) {
  return {static_cast<float>(rgba & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
          static_cast<float>((rgba >> 16) & 0xFF) / 255.0f};
}

// A height buffer and a colour buffer filled triangle by triangle; the highest surface wins.
class TopDown {
 public:
  TopDown(const Area& area, int w, int h)
      : a_(area), w_(w), h_(h), height_(static_cast<size_t>(w) * h, -1e9f),
        colour_(static_cast<size_t>(w) * h, Vec3(0.36f, 0.42f, 0.36f)) {}

  void Triangle(const Vec3 p[3], const Vec3& colour) {
    Vec2 q[3];
    for (int i = 0; i < 3; ++i) {
      const Vec2 f = a_.Place(p[i].x, p[i].z);
      q[i] = {f.x * w_, (1.0f - f.y) * h_};
    }
    const float area = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y);
    if (std::fabs(area) < 1e-6f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({q[0].x, q[1].x, q[2].x}))));
    const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::max({q[0].x, q[1].x, q[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({q[0].y, q[1].y, q[2].y}))));
    const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max({q[0].y, q[1].y, q[2].y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float w0 = ((q[1].x - px) * (q[2].y - py) - (q[2].x - px) * (q[1].y - py)) / area;
        const float w1 = ((q[2].x - px) * (q[0].y - py) - (q[0].x - px) * (q[2].y - py)) / area;
        const float w2 = 1.0f - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float hgt = w0 * p[0].y + w1 * p[1].y + w2 * p[2].y;
        const size_t i = static_cast<size_t>(y) * w_ + x;
        if (hgt <= height_[i]) continue;
        height_[i] = hgt;
        colour_[i] = colour;
      }
    }
  }

  // Shades by height and darkens where a neighbour toward the light stands higher.
  void Finish(Texture& out) const {
    uint8_t* px = out.mutablePixels();
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        const size_t i = static_cast<size_t>(y) * w_ + x;
        const float here = height_[i];
        float shade = 1.0f + std::clamp(here / 120.0f, 0.0f, 0.25f);
        for (int k = 1; k <= 3; ++k) {  // a short shadow toward the bottom-right
          if (x < k || y < k) break;
          const float up = height_[static_cast<size_t>(y - k) * w_ + (x - k)];
          if (up > here + 1.5f * k) {
            shade *= 0.72f;
            break;
          }
        }
        const Vec3 c = glm::clamp(colour_[i] * shade, Vec3(0.0f), Vec3(1.0f));
        px[i * 4 + 0] = static_cast<uint8_t>(c.r * 255.0f + 0.5f);
        px[i * 4 + 1] = static_cast<uint8_t>(c.g * 255.0f + 0.5f);
        px[i * 4 + 2] = static_cast<uint8_t>(c.b * 255.0f + 0.5f);
        px[i * 4 + 3] = 255;
      }
    }
    out.MarkChanged();
  }

 private:
  Area a_;
  int w_, h_;
  std::vector<float> height_;
  std::vector<Vec3> colour_;
};

std::shared_ptr<Texture> Draw(Map map, Services& services) {
  const Area area = AreaOf(map);
  const int w = kLongSide;
  const int h = std::max(1, static_cast<int>(kLongSide / area.aspect()));
  TopDown picture(area, w, h);
  {
    const SceneryKit::LooksOnly looksOnly;  // nothing touches the scratch scenery: no colliders
    Scene scratch(services, -1);  // built, read and dropped: nothing of it reaches the menu
    BuildScenery(scratch, map);
    for (size_t o = 0; o < scratch.objectCount(); ++o) {
      const GameObject* object = scratch.objectAt(o);
      const MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
      if (!renderer || !renderer->mesh) continue;
      const Mesh& mesh = *renderer->mesh;
      const Mat4& m = object->transform().localToWorld();
      const Vec3 tint(renderer->color.r, renderer->color.g, renderer->color.b);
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
        const float upness = std::fabs(n.y) / len;
        if (upness < 0.25f) continue;  // walls are seen edge-on from above
        picture.Triangle(p, colour / 3.0f * tint * (0.7f + 0.3f * upness));
      }
    }
  }
  auto texture = std::make_shared<Texture>(w, h, Texture::Format::Rgba8);
  picture.Finish(*texture);
  texture->drawOnly = true;  // kept for the run: on a GPU its own copy is enough
  return texture;
}

std::shared_ptr<Texture>& Slot(Map map) {
  static std::array<std::shared_ptr<Texture>, 4> cache;  // one per map, for the life of the program
  return cache[static_cast<size_t>(map)];
}

}  // namespace

std::shared_ptr<Texture> Picture(Map map, Services& services) {
  std::shared_ptr<Texture>& slot = Slot(map);
  if (!slot) slot = Draw(map, services);
  return slot;
}

bool Drawn(Map map) { return Slot(map) != nullptr; }

Vec2 PlaceOnPicture(Map map, const Vec3& world) { return AreaOf(map).Place(world.x, world.z); }

float Aspect(Map map) { return AreaOf(map).aspect(); }

}  // namespace MapPictures
}  // namespace pp
