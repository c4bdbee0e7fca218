// The seven drone models of the map scenes, built in code. Each is an object "drone"+N with a
// frozen RigidBody (weighed by FlightBodyOf; the flight releases it), a BoxCollider around its body, a moving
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

// The body every drone flies with. Its mass is what the drone's own hold thrust lifts at the start
// rotor speed, so each drone hovers there. Gravity and drag are the same for all: with no lift a
// drone falls toward kFallSpeed, past the -40 warning when the rotor is held right down. The
// rotor's wash cushions a slow descent: below the hover speed a drone sinks steadily at about
// 10 units/s, and a sink stops within about a second once the rotor is back at hover; a descent
// faster than kCushionGone has broken through the wash and falls freely.
inline constexpr float kFallSpeed = 49.0f;  // units/s reached falling with no lift
inline constexpr float kBodyDrag = 0.5f;    // per second
inline constexpr float kCushionRate = 2.0f;   // per second, times the sink speed
inline constexpr float kCushionFull = 14.0f;  // units/s of sink that the wash still holds fully
inline constexpr float kCushionGone = 24.0f;  // units/s of sink past which it holds nothing
inline constexpr float kWorldGravity = 9.81f;
struct FlightBody {
  float mass;
  float drag;
  float gravityScale;
};
FlightBody FlightBodyOf(int number);  // drone 1 to 7; others are taken as the nearest drone

// Drone N (1 to 7) at the origin with no parent; null, with a message, for any other number.
GameObject* BuildDrone(Scene& scene, int number);
// True for a rotor built to spin in the negative sense (its name is "RotorCCW").
bool IsCcwRotor(const GameObject& rotor);

}  // namespace DroneModels
}  // namespace pp
