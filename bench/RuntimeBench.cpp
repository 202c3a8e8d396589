// The run loop and dispatch queues against the plainest hand-written
// equivalents: posting and draining 1000 blocks on a run loop against a
// mutex-guarded deque, and 1000 blocks through a serial dispatch queue
// against one dedicated worker thread. Prints "ratio: <what> <ours / direct>".
#include <benchmark/benchmark.h>

#include "app/lib/AllocatorSettings.h"
#include "bench/support/RatioReporter.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

namespace {

// The number of blocks each iteration of the four queue benchmarks posts and drains.
constexpr int kBlocks = 1000;

void BM_RunLoop_PerformDrain1000(benchmark::State& state) {
    auto loop = ns::RunLoop::main();
    long counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBlocks; ++i) loop->perform([&counter] { ++counter; });
        // The deadline is already past, so runMode does not wait for new input; it is called again
        // until it returns false.
        while (loop->runMode(ns::kDefaultRunLoopMode, ns::Date::distantPast())) {
        }
    }
    benchmark::DoNotOptimize(counter);
}

// The plain counterpart: 1000 locked pushes, then one locked swap that empties the shared queue,
// with the blocks run outside the lock, so the lock is taken 1001 times per iteration.
void BM_Direct_MutexDequeDrain1000(benchmark::State& state) {
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    long counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBlocks; ++i) {
            std::lock_guard<std::mutex> lock(mutex);
            queue.push_back([&counter] { ++counter; });
        }
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard<std::mutex> lock(mutex);
            batch.swap(queue);
        }
        for (auto& f : batch) f();
    }
    benchmark::DoNotOptimize(counter);
}

void BM_SerialQueue_Async1000(benchmark::State& state) {
    auto queue = dispatch::Queue::create("bench.serial");
    long counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBlocks; ++i) queue->async([&counter] { ++counter; });
        // On a serial queue this empty sync block runs only after the 1000 blocks queued before
        // it, so each iteration ends with all of them done.
        queue->sync([] {});
    }
    benchmark::DoNotOptimize(counter);
}

// One worker thread fed through a mutex and a condition variable.
class DirectWorker {
public:
    // thread_ is declared last, and members are built in declaration order, so the mutex,
    // condition variable and deque exist before the worker starts running loop().
    DirectWorker() : thread_([this] { loop(); }) {}
    ~DirectWorker() {
        // An empty function is the stop signal: the worker runs every task queued before it, then
        // returns, and join waits for that.
        post(nullptr);
        thread_.join();
    }
    void post(std::function<void()> f) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            tasks_.push_back(std::move(f));
        }
        cv_.notify_one();
    }
    // Posts a marker task and blocks on a private mutex and condition variable until the worker
    // runs it; since tasks run in posting order, every earlier task has finished by then.
    void waitIdle() {
        std::mutex m;
        std::condition_variable done;
        bool finished = false;
        post([&] {
            std::lock_guard<std::mutex> lock(m);
            finished = true;
            done.notify_one();
        });
        std::unique_lock<std::mutex> lock(m);
        done.wait(lock, [&] { return finished; });
    }

private:
    void loop() {
        for (;;) {
            std::function<void()> f;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // The predicate keeps a spurious wakeup from popping from an empty deque.
                cv_.wait(lock, [&] { return !tasks_.empty(); });
                f = std::move(tasks_.front());
                tasks_.pop_front();
            }
            if (!f) return;
            f();
        }
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> tasks_;
    std::thread thread_;
};

void BM_Direct_WorkerThread1000(benchmark::State& state) {
    DirectWorker worker;
    long counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBlocks; ++i) worker.post([&counter] { ++counter; });
        worker.waitIdle();
    }
    benchmark::DoNotOptimize(counter);
}

void BM_NotificationCenter_Post10Observers(benchmark::State& state) {
    // A center of its own, so only these ten observers are called and each post runs ten blocks.
    auto center = ns::NotificationCenter::create();
    long counter = 0;
    // The tokens are held in this vector for the whole benchmark.
    std::vector<ns::ObjectPtr> tokens;
    for (int i = 0; i < 10; ++i) {
        tokens.push_back(center->addObserverForName("BenchNote", {}, nullptr,
                                                    [&counter](const ns::NotificationPtr&) { ++counter; }));
    }
    for (auto _ : state) center->postNotificationName("BenchNote");
    benchmark::DoNotOptimize(counter);
}

BENCHMARK(BM_RunLoop_PerformDrain1000);
BENCHMARK(BM_Direct_MutexDequeDrain1000);
BENCHMARK(BM_SerialQueue_Async1000);
BENCHMARK(BM_Direct_WorkerThread1000);
BENCHMARK(BM_NotificationCenter_Post10Observers);


}  // namespace

int main(int argc, char** argv) {
    applyAllocatorSettings();  // as the application starts
    benchmark::Initialize(&argc, argv);
    keelbox::bench::RatioReporter reporter;
    // The reporter records each benchmark's result so the ratios can be printed after the run.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each of ours is paired with its hand-written counterpart, ours as the numerator.
    reporter.printRatio("runloop-perform-drain-1000", "BM_RunLoop_PerformDrain1000", "BM_Direct_MutexDequeDrain1000");
    reporter.printRatio("serial-queue-async-1000", "BM_SerialQueue_Async1000", "BM_Direct_WorkerThread1000");
    benchmark::Shutdown();
    return 0;
}
