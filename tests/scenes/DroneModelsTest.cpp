// The seven drone models: each a frozen body of mass 1 with a box collider round its hull, its own
// shape, and rotors tagged "Rotor" whose senses alternate going round the drone; a body released
// over the ground falls under gravity.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/DroneModels.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

class DroneModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register(0, [](Scene&) {});
    h.Load(0);
  }
  Harness h;
};

TEST_F(DroneModelsTest, SevenDistinctDronesEachWithABodyAColliderAndAlternatingRotors) {
  std::set<std::tuple<size_t, size_t, int, int>> shapes;  // rotors, vertices, width, length
  std::set<uint32_t> colours;
  for (int n = 1; n <= DroneModels::kCount; ++n) {
    SCOPED_TRACE("drone " + std::to_string(n));
    GameObject* drone = DroneModels::BuildDrone(h.scene(), n);
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->name(), "drone" + std::to_string(n));
    const auto* body = drone->GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->mass(), 0.0f);  // the flight tuning is flown in tests/e2e
    EXPECT_EQ(body->constraints(), static_cast<uint32_t>(kFreezeAll));
    const auto* renderer = drone->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->mesh);
    EXPECT_FALSE(renderer->isStatic);  // it flies
    const Bounds hull = renderer->mesh->bounds();
    const auto* box = drone->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), hull.size());
    EXPECT_EQ(box->center(), hull.center());

    std::vector<GameObject*> rotors;
    for (size_t i = 0; i < drone->transform().childCount(); ++i) {
      GameObject& child = drone->transform().GetChild(i)->gameObject();
      if (child.CompareTag("Rotor")) rotors.push_back(&child);
    }
    Bounds whole = hull;  // the hull and the rotors' tips
    for (GameObject* rotor : rotors) {
      const auto* blades = rotor->GetComponent<MeshRenderer>();
      ASSERT_TRUE(blades && blades->mesh) << rotor->name();
      const Bounds tips = blades->worldBounds();
      whole.Encapsulate(tips.min);
      whole.Encapsulate(tips.max);
    }
    const float across = std::max(whole.size().x, whole.size().z);
    EXPECT_GE(across, 1.5f);  // a few units of pad round it
    EXPECT_LE(across, 3.2f);
    ASSERT_GE(rotors.size(), 4u);
    EXPECT_EQ(rotors.size() % 2, 0u);  // alternating senses balance only in even numbers
    for (size_t i = 0; i < rotors.size(); ++i) {
      EXPECT_EQ(DroneModels::IsCcwRotor(*rotors[i]), i % 2 == 1) << rotors[i]->name();
      EXPECT_NEAR(rotors[i]->transform().forward().y, 1.0f, 1e-4f);  // spins about its own z: up
    }
    for (uint32_t c : renderer->mesh->colors) colours.insert(c);
    shapes.insert({rotors.size(), renderer->mesh->vertexCount(),
                   static_cast<int>(hull.size().z * 100), static_cast<int>(hull.size().x * 100)});
  }
  EXPECT_EQ(shapes.size(), static_cast<size_t>(DroneModels::kCount));
  EXPECT_GE(colours.size(), 14u);  // their own colours, not one shared scheme
}

TEST_F(DroneModelsTest, NumbersOutsideOneToSevenBuildNothing) {
  for (int n : {0, 8, -1}) EXPECT_EQ(DroneModels::BuildDrone(h.scene(), n), nullptr) << n;
  EXPECT_EQ(h.scene().objectCount(), 0u);
}

TEST_F(DroneModelsTest, AReleasedDroneFallsAndAFrozenOneStays) {
  GameObject* frozen = DroneModels::BuildDrone(h.scene(), 3);
  GameObject* released = DroneModels::BuildDrone(h.scene(), 5);
  frozen->transform().SetPosition({0, 50, 0});
  released->transform().SetPosition({10, 50, 0});
  h.Step();
  released->GetComponent<RigidBody>()->ReleaseAll();
  h.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(frozen->transform().position().y, 50.0f);
  EXPECT_LT(released->transform().position().y, 47.0f);
}

}  // namespace
}  // namespace pp
