#include "engine/core/Memory.h"

#include <cstdlib>  // brings the C library's version macros

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pp {

void KeepHeapCompact() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // glibc's starting threshold, kept from growing
#endif
}

}  // namespace pp
