// Told when a transform's changed flag goes up (set, not already set), so a consumer of the flag
// (physics) keeps a list of what changed instead of checking every transform it follows.
#pragma once

namespace pp {

class TransformWatcher {
 public:
  virtual void TransformChanged() = 0;

 protected:
  ~TransformWatcher() = default;
};

}  // namespace pp
