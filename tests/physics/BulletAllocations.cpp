// Bullet allocates through its own hook: route it through the test program's counter too.
#include "tests/physics/BulletAllocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

#include "tests/support/AllocationCounter.h"

namespace pp {
namespace {

void* BulletAlloc(size_t size) { return AllocationCounter::Allocate(size); }
void BulletFree(void* p) { std::free(p); }

}  // namespace

void CountBulletAllocations() { btAlignedAllocSetCustom(BulletAlloc, BulletFree); }

}  // namespace pp
