// Resident memory after a long run of downloads on many workers: eight
// lanes at once, each fetching a file in 1 MiB ranged pieces as the file
// engine does (every piece a transfer of its own on a worker thread,
// gathered whole on the main loop), until 1 GiB has moved. Each thread that
// allocates may get an allocator arena of its own, so what the allocator
// keeps free adds up over the arenas.
//
// A first download on one lane pays for what the process sets up once
// (libcurl, TLS and crypto tables, the first workers) and is the base; after
// the 1 GiB that follows, the resident size may have grown by at most 8 MiB.
// Each run ends as a batch of the file engine's transfers ends: the free
// memory the allocator holds beyond what a next batch reuses goes back.
// The loopback server runs in a child process, so the resident size is the
// client's alone.
//
// Runs with the application's allocator settings; `--allocator=default`
// runs with the C library's defaults instead, for comparison. Prints
// "figure:" lines and "ratio: parallel-download-1GiB-resident-growth-MiB".
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/AllocatorSettings.h"
#include "bench/support/ProcessStatus.h"
#include "bench/support/RangeServerProcess.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/FreeMemory.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLRequest.h"
#include "platform/net/URLConnection.h"

namespace {

constexpr std::uint64_t kMiB = 1048576;
constexpr int kLanes = 8;
// Pieces per lane: 8 lanes x 128 x 1 MiB = 1 GiB.
constexpr int kPieces = 128;
// The first, one-lane download that makes the base.
constexpr int kWarmUpPieces = 32;
constexpr double kGrowthTargetMiB = 8;

keelbox::bench::RangeServerProcess gServer;

// One file fetched piece after piece; each piece arrives whole before the
// next is asked for, and its bytes are checked.
class Lane : public ns::URLConnectionDelegate {
public:
    Lane(int index, int pieces) : index_(index), left_(pieces) {}
    static void start(const std::shared_ptr<Lane>& lane) { lane->next(lane); }
    bool ended() const { return ended_; }
    bool failed() const { return failed_; }

    void connectionDidReceiveData(const ns::URLConnectionPtr&, const ns::Data& data) override { piece_.append(data); }
    void connectionDidFinishLoading(const ns::URLConnectionPtr&) override {
        failed_ = failed_ || !intact();
        piece_ = ns::Data();
        offset_ += kMiB;
        if (--left_ == 0 || failed_) {
            ended_ = true;
            return;
        }
        next(self_.lock());
    }
    void connectionDidFailWithError(const ns::URLConnectionPtr&, const ns::ErrorPtr&) override {
        failed_ = ended_ = true;
    }

private:
    void next(const std::shared_ptr<Lane>& self) {
        self_ = self;
        ns::MutableURLRequest request(ns::URL::URLWithString("http://127.0.0.1:" + std::to_string(gServer.port) +
                                                             "/lane" + std::to_string(index_) + ".bin"));
        request.setValue("bytes=" + std::to_string(offset_) + "-" + std::to_string(offset_ + kMiB - 1), "Range");
        ns::URLConnection::create(request, self);
    }
    bool intact() const {
        if (piece_.length() != kMiB) return false;
        for (std::uint64_t i = 0; i < kMiB; i += 4093)
            if (static_cast<char>(piece_.bytes()[i]) != keelbox::bench::rangePatternByte(offset_ + i)) return false;
        return true;
    }

    int index_;
    int left_;
    std::uint64_t offset_ = 0;
    ns::Data piece_;
    bool ended_ = false, failed_ = false;
    std::weak_ptr<Lane> self_;
};

double residentMiB() { return static_cast<double>(keelbox::bench::statusKiB("VmRSS:")) / 1024.0; }

// What the allocator holds free (over all its arenas), and how many arenas it has.
struct AllocatorFigures {
    double freeMiB = 0;
    int arenas = 0;
};

AllocatorFigures allocatorFigures() {
    AllocatorFigures f;
    f.freeMiB = static_cast<double>(mallinfo2().fordblks) / static_cast<double>(kMiB);
    char* text = nullptr;
    std::size_t length = 0;
    if (std::FILE* out = open_memstream(&text, &length)) {
        malloc_info(0, out);
        std::fclose(out);
        for (const char* at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at) ++f.arenas;
        std::free(text);
    }
    return f;
}

// Runs the lanes at once until every one ended; the highest resident size
// seen meanwhile goes into `highest`. True when every piece arrived intact.
bool run(int lanes, int pieces, double& highest) {
    std::vector<std::shared_ptr<Lane>> running;
    for (int i = 0; i < lanes; ++i) {
        running.push_back(std::make_shared<Lane>(i, pieces));
        Lane::start(running.back());
    }
    auto loop = ns::RunLoop::main();
    auto ended = [](const auto& lane) { return lane->ended(); };
    while (!std::all_of(running.begin(), running.end(), ended)) {
        loop->runMode(ns::kDefaultRunLoopMode, ns::Date::withTimeIntervalSince1970(ns::Clock::now() + 0.05));
        highest = std::max(highest, residentMiB());
    }
    // As the file engine does when its batch of transfers ends.
    ns::giveBackFreeMemory();
    return std::none_of(running.begin(), running.end(), [](const auto& lane) { return lane->failed(); });
}

struct Figures {
    bool ok = false;
    double baseMiB = 0, finalMiB = 0, highestMiB = 0, seconds = 0;
    AllocatorFigures base, final;
};
Figures gFigures;

void BM_ParallelDownloads_1GiB(benchmark::State& state) {
    Figures& f = gFigures;
    for (auto _ : state) {
        double unused = 0;
        f.ok = run(1, kWarmUpPieces, unused);
        f.baseMiB = f.highestMiB = residentMiB();
        f.base = allocatorFigures();
        const auto start = std::chrono::steady_clock::now();
        f.ok = run(kLanes, kPieces, f.highestMiB) && f.ok;
        f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        f.finalMiB = residentMiB();
        f.final = allocatorFigures();
    }
    if (!f.ok) state.SkipWithError("a piece failed or arrived damaged");
    state.counters["MiBps"] = kLanes * kPieces / f.seconds;
    state.counters["growth_MiB"] = f.finalMiB - f.baseMiB;
}
BENCHMARK(BM_ParallelDownloads_1GiB)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    bool appSettings = true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--allocator=default") == 0) appSettings = false;
    // Before any thread exists in this process.
    if (appSettings) applyAllocatorSettings();  // as the application starts
    gServer = keelbox::bench::startRangeServerProcess();
    if (gServer.port == 0) {
        std::fprintf(stderr, "cannot start the loopback server\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const Figures& f = gFigures;
    if (f.seconds > 0) {
        const double growth = f.finalMiB - f.baseMiB;
        std::printf("figure: %s allocator settings; %d parallel downloads of 1 MiB pieces, 1 GiB: %.0f MiB/s\n",
                    appSettings ? "the application's" : "the C library's default", kLanes, kLanes * kPieces / f.seconds);
        std::printf("figure: resident MiB after the first download %.1f, after 1 GiB more %.1f (growth %.2f, "
                    "target <= %.0f), highest meanwhile %.1f\n",
                    f.baseMiB, f.finalMiB, growth, kGrowthTargetMiB, f.highestMiB);
        std::printf("figure: allocator arenas %d -> %d, free memory they hold %.1f -> %.1f MiB\n", f.base.arenas,
                    f.final.arenas, f.base.freeMiB, f.final.freeMiB);
        std::printf("ratio: parallel-download-1GiB-resident-growth-MiB %.2f\n", growth);
    }
    benchmark::Shutdown();
    keelbox::bench::stopRangeServerProcess(gServer);
    return f.ok ? 0 : 1;
}
