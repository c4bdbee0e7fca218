// Counts every operator new of the text test program while counting is on. The replaced
// operators live in their own file, out of sight of the code they count.
#pragma once

namespace pp {

void CountAllocations(bool on);
long CountedAllocations();

}  // namespace pp
