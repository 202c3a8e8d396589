// Work handed to the queues once the process has begun to exit, when the
// worker pool takes no more: from workers that were busy as the exit began,
// as a block finishing late, a transfer ending or a cache flushing would.
// Nobody who waits for such work may wait for ever: not a sync(), not a
// waiter on an operation queue, not the exit itself. Each case runs in a
// child process (this test binary again) that exits with the workers in
// that state; the parent reads what they reported on the way out.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/BlockOperation.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/WorkerPool.h"
#include "tests/support/ExitChild.h"
#include "tests/support/Harness.h"

namespace {

using keelbox::test::isExitChild;
using keelbox::test::keepThroughExit;
using keelbox::test::tellParent;

// Workers that wait for the exit to begin, then each do one thing.
class WorkersAtExit {
public:
    WorkersAtExit() {
        ns::WorkerPool::atExit([this] {
            std::lock_guard<std::mutex> lock(mutex_);
            exitBegan_ = true;
            changed_.notify_all();
        });
    }
    // Runs `work` on a pool worker once the exit has begun.
    void onAWorker(std::function<void()> work) {
        dispatch::Queue::global()->async([this, work = std::move(work)] {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ++waiting_;
                changed_.notify_all();
                if (!changed_.wait_for(lock, std::chrono::seconds(30), [&] { return exitBegan_; })) return;
            }
            work();
        });
    }
    // Whether `count` workers wait (a hang's deadline).
    bool waitUntilWaiting(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return waiting_ == count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool exitBegan_ = false;
    int waiting_ = 0;
};

TEST(ExitWithQueuedWorkChild, WorkQueuedOnceTheExitHasBegun) {
    if (!isExitChild()) GTEST_SKIP() << "run by ExitWithQueuedWorkTest";
    auto& workers = keepThroughExit(std::make_shared<WorkersAtExit>());

    // A serial queue whose async block is refused: the block fails, and the
    // queue is free again for a sync().
    workers.onAWorker([] {
        auto serial = dispatch::Queue::create("com.keelbox.test.exit.serial");
        auto posting = std::make_shared<std::atomic<bool>>(true);
        serial->async([posting] {
            if (*posting) tellParent("a refused async block ran inside async()");
        });
        *posting = false;
        bool ran = false;
        serial->sync([&] { ran = true; });
        if (ran) tellParent("serial: sync ran after a refused async block");
    });

    // sync() and barrierSync() onto queues with nothing running: their
    // callers wait for the block, and run it themselves.
    workers.onAWorker([] {
        auto concurrent =
            dispatch::Queue::create("com.keelbox.test.exit.concurrent", dispatch::QueueAttribute::Concurrent);
        bool ran = false;
        concurrent->barrierSync([&] { ran = true; });
        if (ran) tellParent("concurrent: barrier sync ran");
        ran = false;
        dispatch::Queue::global()->sync([&] { ran = true; });
        if (ran) tellParent("global: sync ran");
    });

    // Operations one after the other on a queue that runs one at a time:
    // each fails, and whoever waits for the queue goes on.
    workers.onAWorker([] {
        auto queue = ns::OperationQueue::create();
        queue->setMaxConcurrentOperationCount(1);
        auto workRan = std::make_shared<std::atomic<int>>(0);
        auto completions = std::make_shared<std::atomic<int>>(0);
        std::vector<std::shared_ptr<ns::BlockOperation>> operations;
        for (int i = 0; i < 3; ++i) {
            auto operation = ns::BlockOperation::create([workRan] { ++*workRan; });
            operation->setCompletionBlock([completions] { ++*completions; });
            if (!operations.empty()) operation->addDependency(operations.back());
            operations.push_back(operation);
        }
        for (const auto& operation : operations) queue->addOperation(operation);
        queue->waitUntilAllOperationsAreFinished();
        tellParent("operations: the queue emptied");
        bool allCancelled = true;
        for (const auto& operation : operations) allCancelled = allCancelled && operation->isCancelled();
        if (allCancelled && *workRan == 0) tellParent("operations: each failed unrun");
        if (*completions == 3) tellParent("operations: each completion ran once");
    });

    // A group's block that its queue refuses gives up its place in the
    // group: whoever waits on the group goes on.
    workers.onAWorker([] {
        auto group = dispatch::Group::create();
        auto ran = std::make_shared<std::atomic<bool>>(false);
        group->async(dispatch::Queue::create("com.keelbox.test.exit.group"), [ran] { *ran = true; });
        if (group->wait(5.0) && !*ran) tellParent("group: emptied by its refused block");
    });

    ASSERT_TRUE(workers.waitUntilWaiting(4));
    keelbox::test::leaveAsTheProgramDoes();
}

TEST(ExitWithQueuedWorkTest, WorkQueuedOnceTheExitHasBegunHoldsNeitherItsWaitersNorTheExit) {
    if (isExitChild()) GTEST_SKIP();
    // A waiter that never wakes holds its worker, and the exit waits the
    // pool's whole grace for it (a waiter on the main thread, for ever):
    // the deadline is a hang's.
    const auto child = keelbox::test::runExitChild("ExitWithQueuedWorkChild.WorkQueuedOnceTheExitHasBegun", 60);
    ASSERT_TRUE(child.ended) << "the child's exit hung";
    EXPECT_TRUE(child.exitedCleanly()) << "status " << child.status;
    for (const char* line : {"serial: sync ran after a refused async block", "concurrent: barrier sync ran",
                             "global: sync ran", "operations: the queue emptied", "operations: each failed unrun",
                             "operations: each completion ran once", "group: emptied by its refused block"})
        EXPECT_TRUE(child.said(line)) << "the child did not say: " << line;
    EXPECT_FALSE(child.said("a refused async block ran inside async()"));
}

}  // namespace
