// Replaces the global operator new of the test program; kept in its own file so that no caller
// sees the replacement inline.
#include "tests/physics/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* Allocate(size_t size) {
  if (gCounting) ++gAllocations;
  return std::malloc(size ? size : 1);
}

void* BulletAlloc(size_t size) { return Allocate(size); }
void BulletFree(void* p) { std::free(p); }

}  // namespace

void* operator new(size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace pp {

void AllocationCounter::Start() {
  btAlignedAllocSetCustom(BulletAlloc, BulletFree);  // Bullet's default is malloc and free too
  gAllocations = 0;
  gCounting = true;
}

long AllocationCounter::Stop() {
  gCounting = false;
  return gAllocations.load();
}

}  // namespace pp
