// URL loading against plain libcurl, both over loopback to the emulator's
// server, fresh connection each time (as ours always is).
//
//   1 KiB POST round trips: ns::URLConnection vs a plain curl easy handle.
//   256 MiB download streamed to a file: throughput vs plain curl (median of
//   three each), and the process's peak memory while ours ran.
//
// Prints "ratio: <what> <value>" lines after the Google Benchmark table.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <vector>

#include "app/lib/AllocatorSettings.h"
#include "emulator/HttpServer.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLRequest.h"
#include "platform/net/URLConnection.h"

namespace {

emulator::HttpServer& server() {
    static emulator::HttpServer s;
    // Both routes are installed before the server starts; the result of start is not used here,
    // since main checks isRunning instead.
    static bool started = [] {
        s.route("POST", "/echo", [](const emulator::LoggedRequest& r, emulator::Reply& reply) { reply.body = r.body; });
        s.route("GET", "/big", [](const emulator::LoggedRequest&, emulator::Reply& reply) {
            reply.contentType = "application/octet-stream";
            // 256 MiB is 268435456 bytes; streamFill fills each requested chunk with 'k' and
            // ignores the offset it is given.
            reply.streamLength = 256ull * 1024 * 1024;
            reply.streamFill = [](std::uint64_t, char* out, std::size_t length) { std::fill_n(out, length, 'k'); };
        });
        return s.start();
    }();
    (void)started;
    return s;
}

// The 1024-byte body of every POST; the echo route sends it back, so each round trip receives 1024
// bytes.
const std::string kKiB(1024, 'x');

// Runs the main loop until `done`.
void pump(const std::atomic<bool>& done) {
    auto loop = ns::RunLoop::main();
    while (!done) loop->runMode(ns::kDefaultRunLoopMode, ns::Date::withTimeIntervalSince1970(ns::Clock::now() + 0.05));
}

// The delegate for both the POSTs and our download: it counts bytes, writes them to file when one
// is set, and marks completion.
class Collect : public ns::URLConnectionDelegate {
public:
    std::FILE* file = nullptr;
    std::size_t received = 0;
    // Atomic because pump takes it as a const std::atomic<bool>& and polls it between run-loop
    // slices.
    std::atomic<bool> done{false};
    // Set only on failure, so a download that ends with done but not failed counts as finished.
    bool failed = false;
    void connectionDidReceiveData(const ns::URLConnectionPtr&, const ns::Data& data) override {
        received += data.length();
        if (file) std::fwrite(data.bytes(), 1, data.length(), file);
    }
    void connectionDidFinishLoading(const ns::URLConnectionPtr&) override { done = true; }
    void connectionDidFailWithError(const ns::URLConnectionPtr&, const ns::ErrorPtr&) override {
        failed = true;
        done = true;
    }
};

std::size_t postWithConnection() {
    ns::MutableURLRequest request(ns::URL::URLWithString(server().url("/echo")));
    request.setHTTPMethod("POST");
    request.setHTTPBody(ns::Data::fromString(kKiB));
    auto delegate = std::make_shared<Collect>();
    ns::URLConnection::create(request, delegate);
    pump(delegate->done);
    return delegate->received;
}

std::size_t sink(char*, std::size_t size, std::size_t count, void* out) {
    *static_cast<std::size_t*>(out) += size * count;
    return size * count;
}
std::size_t fileSink(char* data, std::size_t size, std::size_t count, void* file) {
    // Returns the number of items written; libcurl passes a size of 1, so a short write returns
    // fewer bytes than offered and curl stops with a write error.
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
}

std::size_t postWithCurl() {
    CURL* curl = curl_easy_init();
    std::size_t received = 0;
    std::string url = server().url("/echo");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, kKiB.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(kKiB.size()));
    // Together these force a new connection for every request, matching a URL connection that
    // always opens a fresh one.
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &sink);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return received;
}

void BM_Post1KiB_URLConnection(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(postWithConnection());
}
void BM_Post1KiB_PlainCurl(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(postWithCurl());
}
BENCHMARK(BM_Post1KiB_URLConnection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Post1KiB_PlainCurl)->Unit(benchmark::kMicrosecond);

double seconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// ru_maxrss is a high-water mark that only ever grows, so a reading after a run bounds that run's
// peak; Linux reports it in KiB.
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    applyAllocatorSettings();  // as the application starts
    curl_global_init(CURL_GLOBAL_DEFAULT);
    if (!server().isRunning()) {
        std::cerr << "cannot start the loopback server\n";
        return 1;
    }
    // Each download writes a file of its own and removes it at once, so
    // that neither finds the other's dirty pages in the way (a file that is
    // removed or truncated drops them unwritten, which once gave whichever
    // ran second a free ride). Alternated, so that both see the same load.
    const auto path = std::filesystem::temp_directory_path() / "keelbox-bench-download";
    // Only the download itself is timed; opening, closing and removing the file fall outside the
    // measurement.
    auto downloadTo = [&](const std::function<bool(std::FILE*)>& download) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const double taken = seconds([&] {
            if (!download(file)) std::cerr << "a download failed\n";
        });
        std::fclose(file);
        std::filesystem::remove(path);
        return taken;
    };
    auto ourDownload = [](std::FILE* file) {
        auto delegate = std::make_shared<Collect>();
        delegate->file = file;
        ns::URLConnection::create(ns::URLRequest(ns::URL::URLWithString(server().url("/big"))), delegate);
        pump(delegate->done);
        // Success needs no failure callback and exactly 268435456 bytes received.
        return !delegate->failed && delegate->received == 256u * 1024 * 1024;
    };
    auto curlDownload = [](std::FILE* file) {
        CURL* curl = curl_easy_init();
        std::string url = server().url("/big");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &fileSink);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        // curl's success is judged by its return code alone.
        const bool ok = curl_easy_perform(curl) == CURLE_OK;
        curl_easy_cleanup(curl);
        return ok;
    };
    // Ours first, so that the peak memory is ours alone.
    long peakBefore = peakResidentKiB();
    // The order is ours, curl, then curl and ours twice more, giving three runs each; the median
    // of three is the middle run.
    std::vector<double> ourRuns{downloadTo(ourDownload)};
    long peakOurs = peakResidentKiB();
    std::vector<double> curlRuns{downloadTo(curlDownload)};
    for (int i = 0; i < 2; ++i) {
        curlRuns.push_back(downloadTo(curlDownload));
        ourRuns.push_back(downloadTo(ourDownload));
    }
    const double ours = median(ourRuns), theirs = median(curlRuns);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // Interleaved, so that both see the same machine load.
    std::vector<double> connection, curl;
    for (int i = 0; i < 300; ++i) {
        connection.push_back(seconds([] { postWithConnection(); }));
        curl.push_back(seconds([] { postWithCurl(); }));
    }
    // With 300 sorted samples, indices 30, 150, 270 and 297 are the 10th, 50th, 90th and 99th
    // percentiles.
    auto sorted = connection;
    std::sort(sorted.begin(), sorted.end());
    auto sortedCurl = curl;
    std::sort(sortedCurl.begin(), sortedCurl.end());
    std::cout << "post_1KiB_us p10/p50/p90/p99: URLConnection " << sorted[30] * 1e6 << " " << sorted[150] * 1e6 << " "
              << sorted[270] * 1e6 << " " << sorted[297] * 1e6 << " plain_curl " << sortedCurl[30] * 1e6 << " "
              << sortedCurl[150] * 1e6 << " " << sortedCurl[270] * 1e6 << " " << sortedCurl[297] * 1e6 << "\n";
    std::cout << "median_post_1KiB_us: URLConnection " << median(connection) * 1e6 << " plain_curl "
              << median(curl) * 1e6 << "\n";
    std::cout << "ratio: post_1KiB_round_trip_URLConnection_over_curl " << median(connection) / median(curl)
              << " (target <= 1.5)\n";
    // Throughput is 256 MiB divided by the seconds taken: 256 MiB in 0.8 s is 320 MiB/s.
    std::cout << "download_256MiB_MiB_per_s: URLConnection " << 256 / ours << " plain_curl " << 256 / theirs << "\n";
    // Curl's time over ours is the same as our throughput over curl's: curl at 0.76 s against ours
    // at 0.8 s gives 0.95.
    std::cout << "ratio: download_256MiB_throughput_URLConnection_over_curl " << theirs / ours
              << " (target >= 0.95)\n";
    // The peak readings are in KiB, and dividing by 1024 turns them into MiB.
    std::cout << "peak_rss_MiB: before " << peakBefore / 1024.0 << " after_our_download " << peakOurs / 1024.0
              << " growth " << (peakOurs - peakBefore) / 1024.0 << "\n";
    server().stop();
    return 0;
}
