// Bullet's allocations counted with every operator new (Bullet's default is malloc and free too).
#pragma once

namespace pp {

void CountBulletAllocations();

}  // namespace pp
