// Kept in its own file so that no caller sees the replaced operators inline.
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Both start as constants, so they are ready for allocations made while other globals are still
// being constructed.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

}  // namespace

namespace pp {

// Returns null on failure and leaves the throwing to operator new. A size of 0 asks for 1 byte,
// because malloc(0) may return null and that would look like a failure.
void* AllocationCounter::Allocate(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}

void AllocationCounter::Start() {
  // Zeroed before counting is switched on, so no counted allocation is wiped.
  gAllocations = 0;
  gCounting = true;
}

long AllocationCounter::Stop() {
  gCounting = false;
  return gAllocations.load();
}

}  // namespace pp

void* operator new(std::size_t size) {
  if (void* p = pp::AllocationCounter::Allocate(size)) return p;
  throw std::bad_alloc();
}
// Forwards to the single form, which counts it once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return pp::AllocationCounter::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
  return operator new(size, t);
}
// Each form frees with std::free because all the memory above comes from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
