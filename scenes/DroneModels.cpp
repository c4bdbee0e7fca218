#include "scenes/DroneModels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "flight/DroneProperties.h"
#include "scenes/maps/SceneryKit.h"

namespace pp {
namespace DroneModels {
namespace {

using SceneryKit::Parts;

struct Rotor {
  Vec3 hub;      // the top of its motor, in the drone's space
  float radius;  // blade tip radius
};

struct Design {
  Parts body;
  std::vector<Rotor> rotors;  // in order round the drone, so their senses alternate
  int blades = 2;
  Color bladeColor = Color::Black();
  Color hubColor = Color::White();
};

constexpr Color kCarbon = Color::FromBytes(34, 36, 40);
constexpr Color kGraphite = Color::FromBytes(58, 62, 68);
constexpr Color kGold = Color::FromBytes(212, 172, 72);

// A straight arm of a given width and thickness from one point to another (same height).
void Arm(Parts& parts, const Vec3& from, const Vec3& to, float width, float thickness,
         const Color& color) {
  const Vec3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  const float yaw = std::atan2(-d.z, d.x) * kRadToDeg;  // a positive yaw turns +x toward -z
  parts.Box((from + to) * 0.5f, {length, thickness, width}, color, yaw);
}

// A motor can under each rotor hub.
void Motors(Design& d, float radius, float height, const Color& color) {
  for (const Rotor& r : d.rotors) {
    d.body.Cylinder(r.hub - Vec3(0, height, 0), radius, height, color, 10);
  }
}

// Two skids along x under the body, each on two struts.
void Skids(Parts& parts, float halfSpan, float length, float top, float bottom,
           const Color& color) {
  for (float z : {-halfSpan, halfSpan}) {
    parts.Pipe({0, bottom, z}, 0.035f, length, 'x', color, 6);
    for (float x : {-length * 0.3f, length * 0.3f}) {
      parts.Box({x, (top + bottom) * 0.5f, z * 0.8f}, {0.05f, top - bottom, 0.05f}, color);
    }
  }
}

Vec3 OnCircle(float radius, float degrees, float y) {
  const float a = degrees * kDegToRad;
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

Design SmallQuad() {  // 1: a small white and red quad on skids
  Design d;
  const Color white = Color::FromBytes(236, 236, 232);
  const Color red = Color::FromBytes(204, 52, 44);
  d.body.Box({0, 0, 0}, {0.56f, 0.2f, 0.44f}, white);
  d.body.Box({-0.04f, 0.13f, 0}, {0.36f, 0.08f, 0.3f}, Color::FromBytes(60, 70, 84));
  d.body.Box({-0.3f, 0.0f, 0}, {0.06f, 0.1f, 0.14f}, red);  // the nose light
  for (float deg : {45.0f, 135.0f, 225.0f, 315.0f}) {
    d.rotors.push_back({OnCircle(0.74f, deg, 0.12f), 0.32f});
    Arm(d.body, {0, 0.02f, 0}, OnCircle(0.74f, deg, 0.02f), 0.08f, 0.06f, red);
  }
  Motors(d, 0.06f, 0.12f, Color::FromBytes(70, 70, 76));
  Skids(d.body, 0.26f, 0.7f, -0.1f, -0.32f, Color::FromBytes(150, 150, 156));
  d.bladeColor = Color::FromBytes(44, 44, 48);
  d.hubColor = red;
  return d;
}

Design RacingX() {  // 2: a flat carbon racer with a wide X and orange parts
  Design d;
  const Color orange = Color::FromBytes(240, 120, 30);
  d.body.Box({0, 0, 0}, {0.95f, 0.05f, 0.28f}, kCarbon);
  d.body.Box({0, 0.12f, 0}, {0.8f, 0.04f, 0.24f}, kCarbon);
  for (float x : {-0.3f, 0.0f, 0.3f}) {
    for (float z : {-0.1f, 0.1f}) d.body.Box({x, 0.06f, z}, {0.03f, 0.1f, 0.03f}, kGold);
  }
  d.body.Box({0.05f, 0.21f, 0}, {0.42f, 0.14f, 0.18f}, orange);           // battery
  d.body.Box({-0.46f, 0.08f, 0}, {0.1f, 0.12f, 0.14f}, orange);           // camera pod
  d.body.Box({-0.52f, 0.08f, 0}, {0.03f, 0.07f, 0.07f}, Color::Black());  // its lens
  const Vec3 hubs[4] = {
      {-0.62f, 0.06f, -0.5f}, {0.6f, 0.06f, -0.62f}, {0.6f, 0.06f, 0.62f}, {-0.62f, 0.06f, 0.5f}};
  for (const Vec3& h : hubs) {
    d.rotors.push_back({h, 0.3f});
    Arm(d.body, {h.x * 0.3f, 0, 0}, {h.x, 0, h.z}, 0.1f, 0.05f, kCarbon);
  }
  Motors(d, 0.065f, 0.08f, orange);
  d.blades = 3;
  d.bladeColor = orange;
  d.hubColor = kCarbon;
  return d;
}

Design HeavyHex() {  // 3: a heavy yellow hexacopter on tall legs
  Design d;
  const Color yellow = Color::FromBytes(236, 190, 40);
  d.body.Cylinder({0, -0.14f, 0}, 0.46f, 0.26f, yellow, 6);
  d.body.Cone({0, 0.12f, 0}, 0.36f, 0.2f, kGraphite, 6);
  d.body.Box({0, -0.26f, 0}, {0.5f, 0.14f, 0.36f}, kGraphite);  // the payload box
  for (int i = 0; i < 6; ++i) {
    const float deg = 30.0f + 60.0f * static_cast<float>(i);
    d.rotors.push_back({OnCircle(1.05f, deg, 0.14f), 0.4f});
    Arm(d.body, OnCircle(0.3f, deg, 0.0f), OnCircle(1.05f, deg, 0.0f), 0.09f, 0.09f, kGraphite);
  }
  Motors(d, 0.09f, 0.14f, Color::FromBytes(40, 40, 44));
  for (float deg : {45.0f, 135.0f, 225.0f, 315.0f}) {  // four legs and a ring of feet
    const Vec3 top = OnCircle(0.34f, deg, -0.16f);
    const Vec3 foot = OnCircle(0.5f, deg, -0.66f);
    d.body.Box((top + foot) * 0.5f, {0.05f, 0.5f, 0.05f}, kGraphite);
    d.body.Box(foot, {0.14f, 0.04f, 0.14f}, yellow);
  }
  d.bladeColor = Color::FromBytes(30, 30, 32);
  d.hubColor = yellow;
  return d;
}

Design SleekH() {  // 4: a sleek blue and silver H-frame with a pointed fuselage
  Design d;
  const Color blue = Color::FromBytes(40, 96, 196);
  const Color silver = Color::FromBytes(196, 200, 208);
  d.body.Box({0.05f, 0, 0}, {1.0f, 0.2f, 0.32f}, silver);
  Mat4 nose = glm::translate(Mat4(1.0f), Vec3(-0.6f, 0, 0));
  nose = glm::rotate(nose, 90.0f * kDegToRad, Vec3(0, 0, 1));  // the cone's apex toward -x
  d.body.Append(MeshBuilder::Cone(0.16f, 0.24f, 8, silver), nose);
  d.body.Box({-0.2f, 0.13f, 0}, {0.4f, 0.08f, 0.22f}, Color::FromBytes(40, 60, 90));  // canopy
  for (float z : {-0.58f, 0.58f}) {
    d.body.Box({0, 0.02f, z}, {1.6f, 0.07f, 0.1f}, blue);
    d.body.Box({0, 0.02f, z * 0.5f}, {0.12f, 0.05f, 0.58f}, blue);
  }
  const Vec3 hubs[4] = {{-0.74f, 0.14f, -0.58f},
                        {0.74f, 0.14f, -0.58f},
                        {0.74f, 0.14f, 0.58f},
                        {-0.74f, 0.14f, 0.58f}};
  for (const Vec3& h : hubs) d.rotors.push_back({h, 0.38f});
  Motors(d, 0.07f, 0.12f, silver);
  Skids(d.body, 0.3f, 0.9f, -0.1f, -0.3f, blue);
  d.bladeColor = Color::FromBytes(220, 224, 230);
  d.hubColor = blue;
  return d;
}

Design LongOcto() {  // 5: a long green octocopter with eight rotors on an oval
  Design d;
  const Color green = Color::FromBytes(60, 150, 84);
  const Color dark = Color::FromBytes(36, 48, 40);
  d.body.Box({0, 0, 0}, {1.7f, 0.18f, 0.32f}, green);
  d.body.Box({-0.2f, 0.13f, 0}, {0.9f, 0.1f, 0.24f}, dark);
  d.body.Box({0.75f, 0.12f, 0}, {0.16f, 0.12f, 0.5f}, green);  // the tail fin
  for (int i = 0; i < 8; ++i) {
    const float a = (22.5f + 45.0f * static_cast<float>(i)) * kDegToRad;
    const Vec3 hub{1.2f * std::cos(a), 0.12f, 0.78f * std::sin(a)};
    d.rotors.push_back({hub, 0.28f});
    Arm(d.body, {hub.x * 0.55f, 0, 0}, {hub.x, 0, hub.z}, 0.07f, 0.06f, dark);
  }
  Motors(d, 0.06f, 0.12f, dark);
  Skids(d.body, 0.22f, 1.3f, -0.09f, -0.34f, dark);
  d.bladeColor = Color::FromBytes(24, 28, 26);
  d.hubColor = green;
  return d;
}

Design DuctedQuad() {  // 6: a stubby purple quad with its rotors in round ducts
  Design d;
  const Color purple = Color::FromBytes(120, 70, 170);
  const Color white = Color::FromBytes(232, 230, 238);
  d.body.Box({0, 0, 0}, {0.62f, 0.34f, 0.56f}, purple);
  d.body.Box({-0.06f, 0.2f, 0}, {0.36f, 0.08f, 0.36f}, white);
  d.body.Box({-0.33f, 0.02f, 0}, {0.04f, 0.12f, 0.3f}, Color::FromBytes(60, 40, 90));
  const float duct = 0.36f;
  for (float deg : {45.0f, 135.0f, 225.0f, 315.0f}) {
    const Vec3 centre = OnCircle(0.74f, deg, 0.02f);
    d.rotors.push_back({centre + Vec3(0, 0.04f, 0), 0.31f});
    Arm(d.body, {0, 0, 0}, centre, 0.12f, 0.08f, purple);
    for (int s = 0; s < 12; ++s) {  // the duct: a ring of short wall panels
      const float a = 30.0f * static_cast<float>(s);
      d.body.Box(centre + OnCircle(duct, a, 0.0f), {0.05f, 0.16f, 0.2f}, white, -a);
    }
  }
  Motors(d, 0.07f, 0.1f, white);
  for (float deg : {45.0f, 135.0f, 225.0f, 315.0f}) {
    d.body.Box(OnCircle(0.24f, deg, -0.24f), {0.08f, 0.16f, 0.08f}, white);  // stubby feet
  }
  d.blades = 3;
  d.bladeColor = Color::FromBytes(40, 30, 56);
  d.hubColor = white;
  return d;
}

Design CarbonGold() {  // 7: a premium carbon drone with gold trim and swept arms
  Design d;
  const Color glass = Color::FromBytes(30, 44, 60);
  d.body.Box({0.05f, 0, 0}, {0.9f, 0.18f, 0.34f}, kCarbon);
  d.body.Box({0.05f, 0.0f, 0}, {0.92f, 0.04f, 0.36f}, kGold);  // the gold belt
  Mat4 nose = glm::translate(Mat4(1.0f), Vec3(-0.5f, 0, 0));
  nose = glm::rotate(nose, 90.0f * kDegToRad, Vec3(0, 0, 1));
  d.body.Append(MeshBuilder::Cone(0.15f, 0.2f, 8, kCarbon), nose);
  d.body.Box({-0.15f, 0.13f, 0}, {0.34f, 0.1f, 0.24f}, glass);
  d.body.Box({0.3f, 0.12f, 0}, {0.24f, 0.06f, 0.2f}, kGold);
  const Vec3 hubs[4] = {
      {-0.68f, 0.1f, -0.66f}, {0.62f, 0.1f, -0.56f}, {0.62f, 0.1f, 0.56f}, {-0.68f, 0.1f, 0.66f}};
  for (const Vec3& h : hubs) {
    d.rotors.push_back({h, 0.34f});
    const Vec3 elbow{h.x * 0.45f, -0.02f, h.z * 0.75f};  // swept: two segments
    Arm(d.body, {h.x * 0.15f, -0.02f, h.z * 0.2f}, elbow, 0.08f, 0.06f, kCarbon);
    Arm(d.body, elbow, {h.x, -0.02f, h.z}, 0.07f, 0.05f, kCarbon);
    d.body.Box(elbow, {0.1f, 0.07f, 0.1f}, kGold);
  }
  Motors(d, 0.07f, 0.12f, kGold);
  for (float z : {-0.22f, 0.22f}) {  // two slanted legs with gold feet
    d.body.Box({-0.1f, -0.2f, z}, {0.05f, 0.26f, 0.05f}, kCarbon);
    d.body.Box({0.22f, -0.2f, z}, {0.05f, 0.26f, 0.05f}, kCarbon);
    d.body.Pipe({0.06f, -0.34f, z * 1.2f}, 0.03f, 0.62f, 'x', kGold, 6);
  }
  d.bladeColor = kCarbon;
  d.hubColor = kGold;
  return d;
}

Design DesignOf(int number) {
  switch (number) {
    case 1:
      return SmallQuad();
    case 2:
      return RacingX();
    case 3:
      return HeavyHex();
    case 4:
      return SleekH();
    case 5:
      return LongOcto();
    case 6:
      return DuctedQuad();
    default:
      return CarbonGold();
  }
}

// The blades of one rotor, flat in the rotor's own x-y plane (its own z is the spin axis).
Mesh RotorMesh(float radius, int blades, const Color& blade, const Color& hub) {
  Parts parts;
  const float width = std::max(0.05f, radius * 0.22f);
  for (int i = 0; i < blades; ++i) {
    const float deg = 360.0f * static_cast<float>(i) / static_cast<float>(blades);
    const Vec3 mid = OnCircle(radius * 0.5f, deg, 0.0f);
    parts.Box(mid, {radius, 0.015f, width}, blade, -deg);
  }
  parts.Cylinder({0, -0.01f, 0}, 0.05f, 0.05f, hub, 8);
  Mesh flat = parts.Build();
  Mesh out;
  out.Append(flat, glm::rotate(Mat4(1.0f), 90.0f * kDegToRad, Vec3(1, 0, 0)));  // y up -> z up
  out.MarkChanged();
  return out;
}

}  // namespace

FlightBody FlightBodyOf(int number) {
  const int i = std::clamp(number, 1, kCount) - 1;
  const float gravity = kFallSpeed * kBodyDrag;  // pulls as hard as the drag holds at kFallSpeed
  // The hold thrust of a frame is rpm x factor x 30 x the frame's time; over a second of frames
  // it pushes each physics step by rpm x factor x 30 x the step. The mass that this lifts
  // against the gravity at the hover rotor speed:
  const float lift = DroneProperties::kHoverRpm * DroneProperties::kAccelerationTable[i] * 30.0f *
                     Time::kFixedStep;
  return {lift / gravity, kBodyDrag, gravity / kWorldGravity};
}

GameObject* BuildDrone(Scene& scene, int number) {
  if (number < 1 || number > kCount) {
    std::fprintf(stderr, "DroneModels: no drone model %d (there are 1 to %d)\n", number, kCount);
    return nullptr;
  }
  Design design = DesignOf(number);
  GameObject* drone = scene.CreateObject("drone" + std::to_string(number));
  auto* renderer = drone->AddComponent<MeshRenderer>();
  renderer->mesh = std::make_shared<Mesh>(design.body.Build());
  const Bounds box = renderer->mesh->bounds();
  auto* collider = drone->AddComponent<BoxCollider>();
  collider->SetSize(box.size());
  collider->SetCenter(box.center());
  auto* body = drone->AddComponent<RigidBody>();
  const FlightBody weights = FlightBodyOf(number);
  body->SetMass(weights.mass);
  body->SetDrag(weights.drag);
  body->SetGravityScale(weights.gravityScale);
  body->SetDescentCushion(kCushionRate, kCushionFull, kCushionGone);
  body->FreezeAll();  // held until the flight places and releases it

  std::shared_ptr<Mesh> blades;  // one mesh for all: a drone's rotors are all the same size
  for (size_t i = 0; i < design.rotors.size(); ++i) {
    const Rotor& r = design.rotors[i];
    const bool ccw = i % 2 == 1;
    GameObject* rotor = scene.CreateObject(ccw ? "RotorCCW" : "RotorCW", drone);
    rotor->SetTag("Rotor");
    rotor->transform().SetLocalPosition(r.hub + Vec3(0, 0.01f, 0));
    rotor->transform().SetLocalEulerAngles({-90, 0, 0});  // own z up: the axis the spin turns about
    if (!blades) {
      blades = std::make_shared<Mesh>(
          RotorMesh(r.radius, design.blades, design.bladeColor, design.hubColor));
    }
    auto* rotorRenderer = rotor->AddComponent<MeshRenderer>();
    rotorRenderer->mesh = blades;
    rotorRenderer->castsShadow = false;  // thin spinning blades: the body's shadow is enough
  }
  return drone;
}

bool IsCcwRotor(const GameObject& rotor) { return rotor.name() == "RotorCCW"; }

}  // namespace DroneModels
}  // namespace pp
