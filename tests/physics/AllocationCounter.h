// Counts the allocations this test program makes between Start and Stop: every operator new and
// every Bullet allocation (through Bullet's allocator hook).
#pragma once

namespace pp {

class AllocationCounter {
 public:
  static void Start();  // also routes Bullet's allocations through the counter
  static long Stop();   // the allocations since Start
};

}  // namespace pp
