// The threads behind the dispatch queues.
//
// A task never waits for a free thread: when every worker is busy (perhaps
// blocked on a semaphore another task will signal) a new one starts, up to a
// generous cap. Idle workers end after a while.
//
// At the end of the process the pool first runs its exit steps (work that
// would keep a worker busy, such as a transfer waiting on its consumer or
// on the network, ends there), then waits a short grace for the workers.
#pragma once

#include <functional>

namespace ns {

class WorkerPool {
public:
    // Runs `task` on a worker. Refused (false, the task dropped unrun) once
    // the process has begun to exit.
    static bool submit(std::function<void()> task);
    // Tasks waiting or running: none means every piece of background work
    // handed to the pool so far is done.
    static int busyCount();
    // Runs `step` when the process begins to exit, before the workers still
    // busy are waited for, outside every lock of the pool; at once when the
    // exit has begun already.
    static void atExit(std::function<void()> step);
};

}  // namespace ns
