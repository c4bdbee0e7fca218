// Billboard smoke: soft round puffs emitted from the object along its +y, drifting in world
// space, growing and changing colour over their life. Simulated in LateUpdate with the frame
// time; it has its own small generator, so it never draws from the game's Random.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace pp {

class ParticleSystem final : public Component {
 public:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // radians, about the view direction
    float spin = 0;      // radians per second
  };

  float emissionRate = 20.0f;     // particles per second while playing
  float lifetime = 1.5f;          // seconds, each varying by lifetimeJitter
  float lifetimeJitter = 0.2f;    // fraction
  float startSize = 0.4f;         // metres across
  float sizeGrowth = 0.8f;        // metres per second
  float startSpeed = 1.0f;        // metres per second along the object's +y
  float spreadAngle = 20.0f;      // degrees around +y
  float shapeRadius = 0.1f;       // puffs start anywhere in this ball around the object
  Vec3 acceleration{0, 0.5f, 0};  // world space; smoke rises
  float drag = 0.8f;              // per second: how fast puffs lose their speed
  Color startColor{0.85f, 0.85f, 0.85f, 0.7f};
  Color endColor{0.6f, 0.6f, 0.6f, 0.0f};  // fading out as it goes
  int maxParticles = 128;
  bool playOnAwake = true;  // starts emitting before its first frame unless told otherwise
  uint32_t seed = 1;  // mixed with the object's name, so two emitters differ but repeat; read at
                      // the first puff

  void Play();   // emission on
  void Stop();   // emission off; the puffs in the air live out their lives
  void Clear();  // every puff gone at once
  bool isPlaying() const { return playing_; }
  void Emit(int count);  // a burst now, whether playing or not
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  Color ColorAt(float lifeFraction) const;  // the colour over life, 0 at birth to 1 at death

  void Simulate(float dt);  // LateUpdate's step, for tools that drive it directly

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Seed();
  float Next01();  // the emitter's own generator: uniform in [0, 1)
  void Spawn();

  std::vector<Particle> particles_;
  float pending_ = 0;  // fractional particles carried to the next frame
  uint32_t state_ = 1;
  bool playing_ = false;
  bool told_ = false;  // Play or Stop was called: playOnAwake no longer decides
  bool seeded_ = false;
};

}  // namespace pp
