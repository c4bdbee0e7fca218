/*
 * Emits, ages and moves puffs on the CPU. LateUpdate passes the frame time to Simulate, which
 * first steps the living puffs and then, while playing, turns elapsed time into calls to Spawn.
 * Emit reaches Spawn directly, so bursts obey the same maxParticles limit. Spawn takes its random
 * values from Next01, which seeds itself on first use, so their order decides how an emitter looks
 * from run to run.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace pp {

void ParticleSystem::Awake() { scene().GetOrAddModule<RenderRegistry>().Add(this); }

void ParticleSystem::Start() {
  // A negative maxParticles cast to size_t would ask for an enormous reserve; 0 simply means no
  // puffs.
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
  if (playOnAwake && !told_) Play();  // builders set their fields after Awake: decide now
}

void ParticleSystem::Seed() {
  uint32_t h = 2166136261u;  // FNV-1a of the name keeps emitters apart yet repeatable
  for (char c : gameObject().name()) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  state_ = (seed * 2654435761u) ^ h;
  // Xorshift never leaves zero, so a zero state would return 0 for ever.
  if (state_ == 0) state_ = 0x9E3779B9u;
  seeded_ = true;
}

void ParticleSystem::OnDestroy() {
  if (auto* registry = scene().module<RenderRegistry>()) registry->Remove(this);
}

void ParticleSystem::Play() {
  playing_ = true;
  told_ = true;
}

void ParticleSystem::Stop() {
  playing_ = false;
  told_ = true;
  pending_ = 0;
}

void ParticleSystem::Clear() {
  particles_.clear();
  pending_ = 0;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

Color ParticleSystem::ColorAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  return {startColor.r + (endColor.r - startColor.r) * t,
          startColor.g + (endColor.g - startColor.g) * t,
          startColor.b + (endColor.b - startColor.b) * t,
          startColor.a + (endColor.a - startColor.a) * t};
}

float ParticleSystem::Next01() {
  if (!seeded_) Seed();
  state_ ^= state_ << 13;  // xorshift32
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still below
  // 1.
  return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const Transform& t = transform();
  // A direction in the cone around +y, uniform over the cap's area.
  const float cosMax = std::cos(std::clamp(spreadAngle, 0.0f, 180.0f) * kDegToRad);
  // Equal steps in the cosine cover equal areas of a sphere. A spread of 0 gives cosT = 1,
  // straight along +y; 180 covers the whole sphere.
  const float cosT = 1.0f - Next01() * (1.0f - cosMax);
  const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  const float phi = Next01() * 2.0f * kPi;
  const Vec3 local(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
  // A point in the ball: direction from three uniforms, radius by the cube root.
  const float bz = Next01() * 2.0f - 1.0f, ba = Next01() * 2.0f * kPi;
  // Volume grows with the cube of the radius, so a plain uniform would crowd the centre; a draw of
  // 0.125 lands at half the radius.
  const float br = std::max(shapeRadius, 0.0f) * std::cbrt(Next01());
  const float bs = std::sqrt(std::max(0.0f, 1.0f - bz * bz));
  const Vec3 offset(bs * std::cos(ba) * br, bz * br, bs * std::sin(ba) * br);

  Particle p;
  p.position = t.position() + offset;
  p.velocity = t.TransformDirection(local) * startSpeed;
  p.lifetime = std::max(0.01f, lifetime * (1.0f + lifetimeJitter * (Next01() * 2.0f - 1.0f)));
  p.size = std::max(0.0f, startSize * (0.85f + 0.3f * Next01()));
  p.rotation = Next01() * 2.0f * kPi;
  p.spin = (Next01() * 2.0f - 1.0f) * 1.5f;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0.0f)) return;
  // Exponential decay makes two half steps damp as much as one whole step.
  const float damping = std::exp(-std::max(drag, 0.0f) * dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last puff fills the gap and i stays put, so the moved puff is still stepped this
      // frame.
      p = particles_.back();  // order does not matter: the renderer sorts by depth
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + acceleration * dt) * damping;
    p.position += p.velocity * dt;
    p.size = std::max(0.0f, p.size + sizeGrowth * dt);
    p.rotation += p.spin * dt;
    ++i;
  }
  if (!playing_) return;
  // At 20 per second and 0.02 s frames this gains 0.4 a frame: 0.4, 0.8, 1.2, so the third frame
  // spawns one puff and keeps 0.2.
  pending_ += std::max(emissionRate, 0.0f) * dt;
  while (pending_ >= 1.0f) {
    pending_ -= 1.0f;
    Spawn();
  }
  if (static_cast<int>(particles_.size()) >= maxParticles) pending_ = 0;  // full: no backlog
}

void ParticleSystem::LateUpdate() {
  const Time* time = services().time;
  Simulate(time ? time->deltaTime() : 0.0f);
}

}  // namespace pp
