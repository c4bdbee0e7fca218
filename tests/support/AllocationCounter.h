// Counts the allocations a test program makes between Start and Stop. Linking this library
// replaces the program's global operator new and delete (every plain and nothrow form, so each
// pair matches, also for a GL driver's own allocations that sanitizers check).
#pragma once

#include <cstddef>

namespace pp {

class AllocationCounter {
 public:
  static void Start();  // from zero
  static long Stop();   // the allocations since Start
  static void* Allocate(std::size_t size);  // counted malloc, for libraries' allocator hooks
};

}  // namespace pp
