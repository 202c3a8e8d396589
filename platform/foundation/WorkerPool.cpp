#include "platform/foundation/WorkerPool.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace ns {

namespace {

constexpr int kMaxWorkers = 128;
constexpr auto kIdleLifetime = std::chrono::seconds(10);
// How long the end of the process waits for workers still busy.
constexpr auto kExitGrace = std::chrono::seconds(5);

struct Pool {
    std::mutex mutex;
    std::condition_variable available;
    std::condition_variable workerLeft;
    std::deque<std::function<void()>> tasks;
    int workers = 0;
    int idle = 0;
    bool exiting = false;
    // The threads of the workers, and of those that left their loop and are
    // yet to be joined (which also waits for what each thread owned to be
    // freed).
    std::map<std::thread::id, std::thread> threads;
    std::vector<std::thread> leaving;
};
Pool& pool() {
    static auto* p = new Pool;  // never destroyed: workers may run past static teardown
    return *p;
}

void leaveLocked(Pool& p) {
    --p.workers;
    if (auto own = p.threads.find(std::this_thread::get_id()); own != p.threads.end()) {
        p.leaving.push_back(std::move(own->second));
        p.threads.erase(own);
    }
    p.workerLeft.notify_all();
}

void joinLeavers(std::unique_lock<std::mutex>& lock, Pool& p) {
    std::vector<std::thread> leavers;
    leavers.swap(p.leaving);
    lock.unlock();
    for (auto& thread : leavers) thread.join();
    lock.lock();
}

void workerLoop() {
    auto& p = pool();
    std::unique_lock<std::mutex> lock(p.mutex);
    for (;;) {
        ++p.idle;
        bool woke = p.available.wait_for(lock, kIdleLifetime, [&] { return !p.tasks.empty() || p.exiting; });
        --p.idle;
        if (!woke || p.tasks.empty()) {
            leaveLocked(p);
            return;
        }
        auto task = std::move(p.tasks.front());
        p.tasks.pop_front();
        lock.unlock();
        task();
        task = nullptr;
        lock.lock();
    }
}

// At the end of the process the workers end too, and are joined, so that
// what a thread keeps for its life (a transfer's network handle, the TLS
// library's per-thread state) is freed rather than left behind. A worker
// still busy past the grace is left running.
struct EndWorkersAtExit {
    ~EndWorkersAtExit() {
        auto& p = pool();
        std::unique_lock<std::mutex> lock(p.mutex);
        p.exiting = true;
        p.available.notify_all();
        p.workerLeft.wait_for(lock, kExitGrace, [&] { return p.workers == 0; });
        joinLeavers(lock, p);
    }
};

}  // namespace

void WorkerPool::submit(std::function<void()> task) {
    auto& p = pool();
    // Made with the first task, so ended before whatever was made earlier.
    static EndWorkersAtExit endAtExit;
    {
        std::unique_lock<std::mutex> lock(p.mutex);
        p.tasks.push_back(std::move(task));
        if (p.idle < static_cast<int>(p.tasks.size()) && p.workers < kMaxWorkers) {
            ++p.workers;
            // Started under the lock: its loop starts once it is listed.
            std::thread thread(workerLoop);
            const auto id = thread.get_id();
            p.threads.emplace(id, std::move(thread));
        }
        if (!p.leaving.empty()) joinLeavers(lock, p);
    }
    p.available.notify_one();
}

int WorkerPool::busyCount() {
    auto& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.workers - p.idle + static_cast<int>(p.tasks.size());
}

}  // namespace ns
