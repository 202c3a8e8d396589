// Hands the allocator's spare memory back to the system at the end of a
// long run of work (a batch of file transfers), so that the resident size
// does not stay at the run's high-water mark while the application idles.
#pragma once

namespace ns {

// Gives back the free memory the allocator holds beyond what the next run
// would reuse at once; does nothing when it holds less than that.
void giveBackFreeMemory();

}  // namespace ns
