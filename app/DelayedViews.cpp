/*
 * Keeps recent looks in a ring and walks it back from the write position to find one old enough.
 */
#include "app/DelayedViews.h"

namespace pp {

void DelayedViews::Push(const NoviceView& view) {
  if (count_ > 0) {
    // Adding kCapacity first keeps the index from dropping below zero: next_ 0 gives slot 255.
    const NoviceView& last = ring_[(next_ + kCapacity - 1) % kCapacity];
    if (view.time - last.time < kMinSpacing) return;
  }
  ring_[next_] = view;
  next_ = (next_ + 1) % kCapacity;
  if (count_ < kCapacity) ++count_;
}

const NoviceView* DelayedViews::Delayed(float now, float delay) const {
  for (size_t i = 1; i <= count_; ++i) {  // newest first
    const NoviceView& v = ring_[(next_ + kCapacity - i) % kCapacity];
    if (v.time <= now - delay) return &v;
  }
  return nullptr;
}

}  // namespace pp
