// How the process's heap gives memory back. The peak resident set is what a player's machine
// must have free, so blocks freed after a load go back to the system rather than wait in the heap.
#pragma once

namespace pp {

// Big blocks (pixels, clips, meshes, trees) in mappings of their own, returned whole when freed,
// at a fixed size rather than one that grows with each big block freed. Call first in main.
void KeepHeapCompact();

}  // namespace pp
