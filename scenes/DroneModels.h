// The seven drone models of the map scenes, built in code. Each is an object "drone"+N with a
// frozen RigidBody (mass 1; the flight releases it), a BoxCollider around its body, a moving
// MeshRenderer of its merged body (hull, arms, legs, canopy...) and one child per rotor tagged
// "Rotor". A rotor's own z axis points up (the axis its spin turns about) and its name says its
// sense: "RotorCCW" spins in the negative sense, "RotorCW" in the positive one; going round the
// drone they alternate. The nose points along the drone's own -x axis.
#pragma once

namespace pp {

class GameObject;
class Scene;

namespace DroneModels {

inline constexpr int kCount = 7;

// Drone N (1 to 7) at the origin with no parent; null, with a message, for any other number.
GameObject* BuildDrone(Scene& scene, int number);
// True for a rotor built to spin in the negative sense (its name is "RotorCCW").
bool IsCcwRotor(const GameObject& rotor);

}  // namespace DroneModels
}  // namespace pp
