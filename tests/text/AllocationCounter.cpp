/*
 * Replaces the global operator new and delete with malloc and free, and counts the allocations
 * made while a switch is on. Switching on clears the total, while switching off keeps it for
 * reading.
 */
#include "tests/text/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* Allocate(size_t size) {
  if (gCounting) ++gAllocations;
  // malloc(0) may return null, which operator new would turn into bad_alloc.
  return std::malloc(size ? size : 1);
}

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

void CountAllocations(bool on) {
  if (on) gAllocations = 0;
  gCounting = on;
}

long CountedAllocations() { return gAllocations.load(); }

}  // namespace pp
