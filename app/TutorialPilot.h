// Plays the first flight's guided tutorial through the screen, as a player would.
#pragma once

namespace pp {}  // namespace pp
