// How much work the main thread's run loop has run: every block and timer
// firing counts one as it starts. A window that draws on demand compares
// two readings to learn whether anything could have changed in between.
#pragma once

#include <cstdint>

namespace ns {

std::uint64_t mainLoopWorkCount();

}  // namespace ns
