// Runs one case of the running test binary in a child process that ends
// the way the program ends (std::exit: the static teardown, the worker
// pool's exit steps and its wait for busy workers), and collects what the
// child said on its way out, with a deadline for a child whose exit hangs.
//
// The child case arranges its scene, registers what the exit should find
// (WorkerPool::atExit), and calls leaveAsTheProgramDoes(); its workers and
// exit steps report with tellParent(), which writes straight to the
// descriptor and so works at any moment of the exit, from any thread.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace keelbox::test {

inline constexpr const char* kExitChildSwitch = "KEELBOX_EXIT_CHILD";

inline bool isExitChild() { return std::getenv(kExitChildSwitch) != nullptr; }

// In the child: one line for the parent.
inline void tellParent(const std::string& line) {
    const std::string out = line + "\n";
    [[maybe_unused]] auto written = ::write(STDOUT_FILENO, out.data(), out.size());
}

// In the child: what it leaves in place, never destroyed and reachable from
// here, so the exit neither stops it nor reports it lost.
template <class T>
T& keepThroughExit(std::shared_ptr<T> object) {
    static auto* kept = new std::vector<std::shared_ptr<void>>;
    kept->push_back(object);
    return *object;
}

// In the child: leaves as the program does after its last window closed.
[[noreturn]] inline void leaveAsTheProgramDoes() {
    std::fflush(stdout);
    std::exit(0);
}

struct ChildExit {
    std::vector<std::string> lines;  // everything the child wrote, line by line
    bool ended = false;              // it ended before the deadline (else it was killed)
    int status = -1;                 // waitpid's status

    bool said(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    bool exitedCleanly() const { return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// A shorter deadline once the child says it is leaving: its exit is timed
// apart from the scene it sets up first.
struct LeavingDeadline {
    std::string line;
    double seconds = 0;
};

// Runs the case `suiteAndName` of this binary in a child (whatever shard
// this one is); kills it once `deadlineSeconds` of real time have passed,
// or `leaving.seconds` after it wrote `leaving.line`, whichever comes first.
inline ChildExit runExitChild(const std::string& suiteAndName, double deadlineSeconds,
                              const LeavingDeadline& leaving = {}) {
    ChildExit result;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=" + suiteAndName;
    std::vector<std::string> environment{std::string(kExitChildSwitch) + "=1"};
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("GTEST_TOTAL_SHARDS=", 0) == 0 || variable.rfind("GTEST_SHARD_INDEX=", 0) == 0) continue;
        environment.push_back(variable);
    }
    std::vector<char*> envp;
    for (auto& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return result;
    }

    using Clock = std::chrono::steady_clock;
    const auto after = [](double seconds) {
        return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    auto deadline = after(deadlineSeconds);
    bool left = false;
    std::string pending;
    for (;;) {
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (remaining.count() <= 0) break;
        pollfd readable{pipeFds[0], POLLIN, 0};
        if (::poll(&readable, 1, static_cast<int>(remaining.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break;  // the child (and all it started) closed its end
        pending.append(buffer, static_cast<std::size_t>(got));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            result.lines.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
            if (!left && !leaving.line.empty() && result.lines.back() == leaving.line) {
                left = true;
                deadline = std::min(deadline, after(leaving.seconds));
            }
        }
    }
    ::close(pipeFds[0]);
    if (::waitpid(pid, &result.status, WNOHANG) == pid) {
        result.ended = true;
        return result;
    }
    // Its output ended but it has not: give it what is left of the deadline.
    while (Clock::now() < deadline) {
        if (::waitpid(pid, &result.status, WNOHANG) == pid) {
            result.ended = true;
            return result;
        }
        ::poll(nullptr, 0, 10);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &result.status, 0);
    return result;
}

}  // namespace keelbox::test
