// Which collider pairs (at least one a trigger) touch, step by step, and the OnTriggerEnter
// reports for the pairs that began to touch. A pair that keeps touching reports nothing more; a
// pair that separates is forgotten, so touching again reports again.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace pp {

class Collider;

class TriggerPairs {
 public:
  static constexpr float kTouchDistance = 1e-3f;  // a pair begins to touch this close or closer
  static constexpr float kKeepDistance = 1e-2f;   // and keeps touching up to this far: no flicker

  void Begin();                                        // this step's contacts follow
  void Add(Collider* a, Collider* b, float distance);  // a contact point, or a swept touch (< 0)
  void Finish();  // which pairs touch now; the new ones wait for Report
  void Report();  // both sides of each new pair, in the colliders' registration order
  size_t touchingCount() const { return touching_.size(); }

 private:
  struct Candidate {
    uint64_t lo, hi;  // registration serials, lower first
    Collider* a;      // the collider with serial lo
    Collider* b;
    float distance;
  };
  struct Entered {
    Ref<Collider> a, b;
  };
  static void Tell(const Ref<Collider>& self, const Ref<Collider>& other);

  std::vector<Candidate> candidates_;
  std::vector<std::pair<uint64_t, uint64_t>> touching_, next_;  // sorted
  std::vector<Entered> entered_;
};

}  // namespace pp
