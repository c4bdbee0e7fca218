/*
 * Turns a step's contact points into one enter report per trigger pair that begins to touch.
 * Begin, the Add calls and Finish run in that order each step: Finish checks the gathered
 * candidates against the sorted pairs kept from the step before, and Report then calls the
 * handlers. Finish clears pairs still waiting, so Report has to run before the next Finish.
 */
#include "engine/physics/TriggerPairs.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace pp {

namespace {

// A collider whose side may still be told: alive, enabled, on an active object not being destroyed.
bool Reportable(const Collider* c) {
  return c && c->isActiveAndEnabled() && !c->gameObject().destroyPending();
}

}  // namespace

void TriggerPairs::Begin() { candidates_.clear(); }

void TriggerPairs::Add(Collider* a, Collider* b, float distance) {
  if (!a || !b || a == b || distance > kKeepDistance) return;
  if (!a->isTrigger() && !b->isTrigger()) return;
  // Lower serial first gives (a, b) and (b, a) the same key, so Finish can merge them.
  if (a->serial_ > b->serial_) std::swap(a, b);
  candidates_.push_back({a->serial_, b->serial_, a, b, distance});
}

void TriggerPairs::Finish() {
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
    if (x.lo != y.lo) return x.lo < y.lo;
    if (x.hi != y.hi) return x.hi < y.hi;
    return x.distance < y.distance;
  });
  next_.clear();
  entered_.clear();
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const Candidate& c = candidates_[i];
    if (i > 0 && candidates_[i - 1].lo == c.lo && candidates_[i - 1].hi == c.hi)
      continue;  // closest first
    const std::pair<uint64_t, uint64_t> key(c.lo, c.hi);
    const bool was = std::binary_search(touching_.begin(), touching_.end(), key);
    // A new pair at 0.005 is skipped, being above 0.001, but one already touching at 0.005 stays.
    if (c.distance > kTouchDistance && !was) continue;
    next_.push_back(key);
    if (!was) entered_.push_back({c.a, c.b});
  }
  // Keys were pushed in sorted order, which the next step's binary search needs.
  touching_.swap(next_);
}

void TriggerPairs::Report() {
  // Handlers may disable, deactivate or destroy (deferred) anything: re-check before every call.
  for (const Entered& e : entered_) {
    if (!Reportable(e.a.get()) || !Reportable(e.b.get())) continue;
    Tell(e.a, e.b);
    if (e.a.get() && Reportable(e.b.get())) Tell(e.b, e.a);
  }
  entered_.clear();
}

void TriggerPairs::Tell(const Ref<Collider>& self, const Ref<Collider>& other) {
  const size_t count = self->gameObject().componentCount();  // not components added while telling
  for (size_t i = 0; i < count; ++i) {
    Collider* me = self.get();
    Collider* them = other.get();
    // An earlier handler may have destroyed either collider or removed components.
    if (!me || !them || i >= me->gameObject().componentCount()) return;
    Component* c = me->gameObject().componentAt(i);
    if (c->isActiveAndEnabled()) c->OnTriggerEnter(*them);
  }
}

}  // namespace pp
