// The HTTP client library against plain libcurl, in the same run and against
// the same loopback server: 100 sequential 1 MiB ranged downloads through the
// request-operation manager and through bare easy handles (one per request,
// as the library makes one per transfer). Then the peak memory growth of a
// 100 MiB multipart upload streamed from a file to a server that discards
// what it reads. Prints "ratio: <what> <value>" lines at the end.
#include <benchmark/benchmark.h>

#include "app/lib/AllocatorSettings.h"
#include "bench/support/ProcessStatus.h"
#include "bench/support/RatioReporter.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "emulator/HttpServer.h"
#include "net/http/TNHTTPRequestOperationManager.h"
#include "net/http/TNStreamingMultipartFormData.h"
#include "platform/foundation/DispatchSemaphore.h"
#include "platform/foundation/RunLoop.h"

namespace {

constexpr std::uint64_t kMiB = 1048576;
// Also sets the served file's size: 100 × 1 MiB, which is given as the total in Content-Range.
constexpr int kDownloads = 100;

// The byte depends only on the absolute offset, for example offset 0 gives 7 and offset 1 gives
// 38. The server and the upload file therefore agree on content at every position.
char byteAt(std::uint64_t offset) { return static_cast<char>((offset * 31 + 7) % 251); }

// A 100 MiB file made on the fly, answering single byte ranges.
emulator::HttpServer& downloadServer() {
    // The lambda runs once, on the first call. The server is never deleted, so both download
    // benchmarks share one running server for the whole process.
    static emulator::HttpServer* server = [] {
        auto* s = new emulator::HttpServer();
        s->route("GET", "/file", [](const emulator::LoggedRequest& request, emulator::Reply& reply) {
            unsigned long long first = 0, last = 0;
            // A missing Range header falls back to "bytes=0-0", which is one byte. For example,
            // "bytes=1048576-2097151" gives first = 1048576 and last = 2097151, so streamLength is
            // exactly 1 MiB.
            std::sscanf(request.header("Range").value_or("bytes=0-0").c_str(), "bytes=%llu-%llu", &first, &last);
            reply.status = 206;
            reply.contentType = "application/octet-stream";
            reply.headers.emplace_back("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last) +
                                                            "/" + std::to_string(kDownloads * kMiB));
            reply.streamLength = last - first + 1;
            // The offset counts from the start of the range. Adding first turns it into a file
            // position, so the same range always yields the same bytes.
            reply.streamFill = [first](std::uint64_t offset, char* out, std::size_t length) {
                for (std::size_t i = 0; i < length; ++i) out[i] = byteAt(first + offset + i);
            };
        });
        s->start();
        return s;
    }();
    return *server;
}

std::string rangeOf(int i) {
    // For example, rangeOf(2) gives "bytes=2097152-3145727", which is the third MiB, both ends
    // inclusive.
    return "bytes=" + std::to_string(i * kMiB) + "-" + std::to_string((i + 1) * kMiB - 1);
}

// Lets the main queue's progress and notification posts run.
void drainMain() {
    // Loops until runMode returns false. The past limit date asks each pass not to wait for new
    // input.
    while (ns::RunLoop::main()->runMode(ns::kDefaultRunLoopMode, ns::Date::distantPast())) {
    }
}

void BM_Manager_100x1MiB_Ranged(benchmark::State& state) {
    auto manager = TNHTTPRequestOperationManager::manager();
    manager->responseSerializer = TNHTTPResponseSerializer::serializer();
    // Completion blocks go to the global queue because this thread blocks in done->wait().
    // Anything the operation posts to the main queue is run afterwards by drainMain().
    manager->completionQueue = dispatch::Queue::global();
    std::string url = downloadServer().url("/file");
    for (auto _ : state) {
        for (int i = 0; i < kDownloads; ++i) {
            auto done = dispatch::Semaphore::create(0);
            ns::MutableURLRequest request(ns::URL::URLWithString(url));
            request.setValue(rangeOf(i), "Range");
            std::size_t received = 0;
            auto operation = manager->HTTPRequestOperationWithRequest(
                request,
                [&](const TNHTTPRequestOperationPtr&, const ns::Value& body) {
                    // A body that is not data counts as 0 bytes, so it fails the size check below.
                    received = body.isData() ? body.asData().length() : 0;
                    done->signal();
                },
                [&](const TNHTTPRequestOperationPtr&, const ns::ErrorPtr&) { done->signal(); });
            manager->operationQueue->addOperation(operation);
            done->wait();
            drainMain();
            // SkipWithError does not leave the inner loop, so the remaining downloads still run.
            if (received != kMiB) state.SkipWithError("short download");
        }
    }
    // For example, 3 iterations report 3 × 100 × 1 MiB = 300 MiB.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDownloads * kMiB));
}

std::size_t countBytes(char*, std::size_t size, std::size_t count, void* user) {
    *static_cast<std::string*>(user) += std::string();  // keep the signature honest
    return size * count;
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    // Returning the full size × count tells libcurl that every byte was taken. Any other value
    // makes libcurl abort the transfer.
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BM_Curl_100x1MiB_Ranged(benchmark::State& state) {
    std::string url = downloadServer().url("/file");
    (void)countBytes;
    for (auto _ : state) {
        for (int i = 0; i < kDownloads; ++i) {
            std::string body;
            // Reserving 1 MiB up front keeps string regrowth out of the timing.
            body.reserve(kMiB);
            CURL* curl = curl_easy_init();
            // CURLOPT_RANGE takes only "first-last", so the 6-character "bytes=" prefix is cut
            // off.
            std::string range = rangeOf(i).substr(6);
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
            // These two options force a new connection for each request, matching the
            // one-connection-per-transfer pattern being compared.
            curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
            curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
            CURLcode code = curl_easy_perform(curl);
            curl_easy_cleanup(curl);
            if (code != CURLE_OK || body.size() != kMiB) state.SkipWithError("curl failed");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDownloads * kMiB));
}

// A server that reads a request's declared body, keeps none of it, and
// answers {"received":N}.
class SinkServer {
public:
    // The zeroed address has port 0, so the kernel picks a free loopback port, which getsockname
    // reads back. The thread starts last, after fd_ and port_ are set.
    SinkServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(fd_, 4);
        thread_ = std::thread([this] { serve(); });
    }
    // Shutting down the listening socket makes accept fail, so serve() returns and join() can
    // finish.
    ~SinkServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    int port() const { return port_; }

private:
    // Serves one connection at a time, reading one request on it and then closing it.
    void serve() {
        while (true) {
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            std::string head;
            char buffer[65536];
            std::uint64_t bodyRead = 0;
            long n;
            // Reads until the blank line that ends the headers, or until the peer stops sending.
            // The last read may already hold body bytes.
            while (head.find("\r\n\r\n") == std::string::npos && (n = ::read(client, buffer, sizeof buffer)) > 0)
                head.append(buffer, static_cast<std::size_t>(n));
            std::size_t end = head.find("\r\n\r\n");
            if (end == std::string::npos) {
                ::close(client);
                continue;
            }
            // Counts the bytes after the 4-byte terminator as body already read. For example, a
            // 70,000-byte buffer with the terminator at 500 has 69,496 body bytes.
            bodyRead = head.size() - end - 4;
            std::uint64_t declared = 0;
            std::size_t at = head.find("Content-Length: ");
            // Matches only this exact spelling with one space, and the 16 skipped characters are
            // "Content-Length: ". stoull stops at the following "\r". With no match, declared
            // stays 0 and no further body is read.
            if (at != std::string::npos) declared = std::stoull(head.substr(at + 16));
            while (bodyRead < declared && (n = ::read(client, buffer, sizeof buffer)) > 0) bodyRead += static_cast<std::uint64_t>(n);
            std::string answer = "{\"received\":" + std::to_string(bodyRead) + "}";
            std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(answer.size()) + "\r\nConnection: close\r\n\r\n" + answer;
            (void)!::write(client, reply.data(), reply.size());
            ::close(client);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

using keelbox::bench::statusKiB;

// Stays at -1 unless the upload benchmark ran, which main() checks before printing.
double gPeakGrowthMiB = -1;

void BM_Multipart_100MiB_FileUpload(benchmark::State& state) {
    constexpr std::uint64_t kSize = 100 * kMiB;
    std::string path = "/tmp/keelbox-bench-upload.bin";
    {
        std::ofstream out(path, std::ios::binary);
        std::string block(kMiB, '\0');
        for (std::uint64_t written = 0; written < kSize; written += kMiB) {
            // The file is written in 100 one-MiB blocks from byteAt, so it holds the same bytes as
            // the download server at the same offsets.
            for (std::size_t i = 0; i < block.size(); ++i) block[i] = byteAt(written + i);
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    SinkServer sink;
    auto manager = TNHTTPRequestOperationManager::manager();
    // Uses the global queue for completions, for the same reason as the download benchmark, since
    // this thread blocks in done->wait().
    manager->completionQueue = dispatch::Queue::global();
    std::string url = "http://127.0.0.1:" + std::to_string(sink.port()) + "/upload";
    for (auto _ : state) {
        // Pending main-queue work runs first, so it is not counted as upload growth.
        drainMain();
        { std::ofstream("/proc/self/clear_refs") << "5"; }  // restarts the peak at the current size
        // Takes the resident size as the baseline. The peak read after the upload, minus this,
        // gives the growth. For example, 200,000 KiB before and a peak of 216,384 KiB gives 16.0
        // MiB.
        long before = statusKiB("VmRSS:");
        auto done = dispatch::Semaphore::create(0);
        std::int64_t received = 0;
        manager->POST(url, ns::Value::dictionary({{"name", "upload.bin"}}),
            [&](TNStreamingMultipartFormData& form) { form.appendPartWithFileURL(ns::URL::fileURLWithPath(path), "file"); },
            [&](const TNHTTPRequestOperationPtr&, const ns::Value& object) {
                received = object["received"].longLongValue();
                done->signal();
            },
            [&](const TNHTTPRequestOperationPtr&, const ns::ErrorPtr&) { done->signal(); });
        done->wait();
        long peak = statusKiB("VmHWM:");
        gPeakGrowthMiB = static_cast<double>(peak - before) / 1024.0;
        state.counters["peak_growth_MiB"] = gPeakGrowthMiB;
        // The sink counts the whole multipart body, including boundaries and the name field. A
        // complete upload therefore exceeds kSize, so only a shortfall is an error.
        if (received < static_cast<std::int64_t>(kSize)) state.SkipWithError("upload incomplete");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
    // Deletes the temporary file after the timed loop.
    std::remove(path.c_str());
}

// Fixed iteration counts add the "/iterations:3" suffix to the run names, and the printRatio call
// in main() matches on those names.
BENCHMARK(BM_Manager_100x1MiB_Ranged)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Curl_100x1MiB_Ranged)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Multipart_100MiB_FileUpload)->Unit(benchmark::kMillisecond)->Iterations(1);


}  // namespace

int main(int argc, char** argv) {
    applyAllocatorSettings();  // as the application starts
    // Initialized before any easy handle is created, and cleaned up only after every benchmark has
    // finished.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    keelbox::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Throughput ratio: libcurl's time over ours.
    reporter.printRatio("ranged-download-throughput-vs-libcurl", "BM_Curl_100x1MiB_Ranged/iterations:3",
                        "BM_Manager_100x1MiB_Ranged/iterations:3");
    // The peak-growth lines are skipped when a filter left the upload benchmark out.
    if (gPeakGrowthMiB >= 0) {
        std::printf("ratio: multipart-100MiB-upload-peak-growth-MiB %.1f\n", gPeakGrowthMiB);
        // The ratio is measured against 16 MiB, for example 12 MiB of growth prints 0.750.
        std::printf("ratio: multipart-100MiB-upload-peak-growth-vs-16MiB-budget %.3f\n", gPeakGrowthMiB / 16.0);
    }
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
