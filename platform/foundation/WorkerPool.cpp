#include "platform/foundation/WorkerPool.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/foundation/Log.h"

namespace ns {

namespace {

constexpr int kMaxWorkers = 128;
constexpr auto kIdleLifetime = std::chrono::seconds(10);
// How long the end of the process waits for workers still busy once the
// exit steps have asked their work to end.
constexpr auto kExitGrace = std::chrono::seconds(5);

struct Pool {
    std::mutex mutex;
    std::condition_variable available;
    std::condition_variable workerLeft;
    std::deque<std::function<void()>> tasks;
    int workers = 0;
    int idle = 0;
    bool exiting = false;
    std::vector<std::function<void()>> exitSteps;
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

// Joins the workers that have left, except the calling thread itself: a
// worker that has left its loop may still submit while its thread ends (a
// thread's own objects are freed after the loop), and must not wait for
// itself.
void joinLeavers(std::unique_lock<std::mutex>& lock, Pool& p) {
    std::vector<std::thread> leavers;
    const auto self = std::this_thread::get_id();
    for (auto it = p.leaving.begin(); it != p.leaving.end();) {
        if (it->get_id() == self) {
            ++it;
            continue;
        }
        leavers.push_back(std::move(*it));
        it = p.leaving.erase(it);
    }
    if (leavers.empty()) return;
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
        std::vector<std::function<void()>> steps;
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            p.exiting = true;
            steps.swap(p.exitSteps);
        }
        for (auto& step : steps) step();
        steps.clear();
        std::unique_lock<std::mutex> lock(p.mutex);
        p.available.notify_all();
        p.workerLeft.wait_for(lock, kExitGrace, [&] { return p.workers == 0; });
        joinLeavers(lock, p);
    }
};

// Made with the first task or exit step, so ended before whatever was
// made earlier.
void endWorkersAtExit() { static EndWorkersAtExit endAtExit; }

}  // namespace

bool WorkerPool::submit(std::function<void()> task) {
    auto& p = pool();
    endWorkersAtExit();
    {
        std::unique_lock<std::mutex> lock(p.mutex);
        if (p.exiting) {
            lock.unlock();
            task = nullptr;  // what it holds is let go outside the lock
            return false;
        }
        p.tasks.push_back(std::move(task));
        if (p.idle < static_cast<int>(p.tasks.size()) && p.workers < kMaxWorkers) {
            ++p.workers;
            try {
                // Started under the lock: its loop starts once it is listed.
                std::thread thread(workerLoop);
                const auto id = thread.get_id();
                p.threads.emplace(id, std::move(thread));
            } catch (const std::system_error& error) {
                // The task waits for a worker that is running already.
                --p.workers;
                logWarning(std::string("WorkerPool: cannot start a thread: ") + error.what());
            }
        }
        if (!p.leaving.empty()) joinLeavers(lock, p);
    }
    p.available.notify_one();
    return true;
}

int WorkerPool::busyCount() {
    auto& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.workers - p.idle + static_cast<int>(p.tasks.size());
}

void WorkerPool::atExit(std::function<void()> step) {
    auto& p = pool();
    endWorkersAtExit();
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        if (!p.exiting) {
            p.exitSteps.push_back(std::move(step));
            return;
        }
    }
    // The exit has begun (a worker made its first kind of such work while
    // it ran): the step runs now.
    step();
}

}  // namespace ns
