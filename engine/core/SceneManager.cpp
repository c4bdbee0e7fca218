#include "engine/core/SceneManager.h"

#include <cstdio>

#include "engine/store/Store.h"

namespace pp {

SceneManager::~SceneManager() { current_.reset(); }

void SceneManager::Register(int index, Builder builder) { builders_[index] = std::move(builder); }

void SceneManager::LoadScene(int index) {
  if (!IsRegistered(index)) {
    std::fprintf(stderr, "padpilot: no scene %d to load; staying in scene %d\n", index,
                 currentIndex());
    return;
  }
  pending_ = index;
}

bool SceneManager::LoadNow(int index) {
  auto it = builders_.find(index);
  if (it == builders_.end()) {
    std::fprintf(stderr, "padpilot: no scene %d to load\n", index);
    return false;
  }
  pending_ = -1;
  current_.reset();  // the old scene goes whole before the new one is built
  if (services_.store) services_.store->Refresh();  // a new scene reads another copy's saves too
  current_ = std::make_unique<Scene>(services_, index);
  it->second(*current_);
  ++loads_;
  return true;
}

bool SceneManager::ApplyPendingLoad() {
  if (pending_ < 0) return false;
  return LoadNow(pending_);
}

}  // namespace pp
