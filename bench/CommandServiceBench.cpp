// The command service moving a 64 MiB file to and from the emulated router's
// USB disk in 1 MiB pieces (usb.downloadFile into a file, usb.uploadFile as
// multipart pieces), against plain libcurl making the same requests (same
// encrypted fields, same ranges) in the same run. Also the peak memory
// growth of each of our transfers. Prints "ratio: <what> <value>" lines.
#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/lib/AllocatorSettings.h"
#include "tests/support/FakeAccountFacade.h"
#include "bench/support/CurlTransfers.h"
#include "bench/support/ProcessStatus.h"
#include "bench/support/RatioReporter.h"
#include "core/records/TAVORouterModel.h"
#include "core/services/TAVOAccountFacade.h"
#include "emulator/EmulatedRouterModel.h"
#include "emulator/EmulatorState.h"
#include "emulator/RouterLocalService.h"
#include "platform/foundation/OutputStream.h"
#include "platform/foundation/RunLoop.h"
#include "protocol/commands/TAVOCommonService.h"
#include "protocol/commands/TAVODownloadFileCommand.h"
#include "protocol/commands/TAVODownloadFileParser.h"
#include "protocol/commands/TAVOUploadFileCommand.h"
#include "protocol/commands/TAVOUploadFileParser.h"

namespace {

// Transfers move in pieces of one MiB (1024 × 1024 bytes), so the 64 pieces make kSize 67108864
// bytes; kMiB being 64-bit keeps every offset product below in 64-bit arithmetic.
constexpr std::uint64_t kMiB = 1048576;
constexpr int kPieces = 64;
constexpr std::uint64_t kSize = kPieces * kMiB;

// One router, R1, is held in an emulated state and served in this process. The shared account
// facade names it as the current local router, and a 64 MiB patterned file is written to /tmp and
// copied onto its USB disk as big.bin, so the downloads read what the uploads send.
struct Rig {
    emulator::EmulatorStatePtr state = emulator::EmulatorState::create();
    std::unique_ptr<emulator::RouterLocalService> local;
    std::string diskFile;
    std::string target = "/tmp/keelbox-bench-command-download.bin";
    std::string source = "/tmp/keelbox-bench-command-source.bin";

    Rig() {
        auto r1 = emulator::EmulatedRouterModel::makeRouter("R1", "AA:BB:CC:00:00:01");
        r1.tickets.insert("TK-1");
        state->addRouter(r1);
        local = std::make_unique<emulator::RouterLocalService>(state);
        local->start();
        ::setenv("KEELBOX_ROUTER_LOCAL_HOST", local->host().c_str(), 1);
        auto facade = std::make_shared<keelbox::test::FakeAccountFacade>();
        // The current and the local router are the same model; its router_id and ticket match the
        // router added above and the ticket inserted into its tickets.
        facade->current = facade->local = TAVORouterModel::create();
        facade->current->router_id = "R1";
        facade->current->isLocalRouter = true;
        facade->current->ticket = "TK-1";
        TAVOAccountFacade::setShared(facade);
        // The download commands name this file "/big.bin", a path relative to the disk root.
        diskFile = (local->commands().disk().root() / "big.bin").string();
        std::ofstream out(source, std::ios::binary);
        std::string block(kMiB, '\0');
        for (std::uint64_t at = 0; at < kSize; at += kMiB) {
            // Each byte depends on its absolute offset (at + i), so no two pieces are alike:
            // offset 0 holds 7 and offset 1 holds (31 + 7) % 251 = 38.
            for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(((at + i) * 31 + 7) % 251);
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        out.close();
        // The disk copy is made from the finished source file, so the disk's big.bin and the
        // upload source hold the same bytes.
        std::ifstream in(source, std::ios::binary);
        std::ofstream copy(diskFile, std::ios::binary);
        copy << in.rdbuf();
    }
    ~Rig() {
        std::remove(target.c_str());
        std::remove(source.c_str());
    }
};

// The Rig is built on the first call, outside any timed loop, and is never deleted, so the router
// service and its state stay up until the process exits.
Rig& rig() {
    static Rig* r = new Rig();
    return *r;
}

// Turns the main run loop in 1 ms slices until a completion callback sets the flag; the flag is
// read through a reference because the callbacks, which capture it by reference, change it while
// the loop turns.
void pumpUntil(const bool& done) {
    while (!done) ns::RunLoop::main()->runMode(ns::kDefaultRunLoopMode, ns::Date::withTimeIntervalSinceNow(0.001));
}

// The range of piece i, inclusive at both ends: i = 0 gives "0-1048575" and i = 1 gives
// "1048576-2097151".
std::string rangeText(int i) { return std::to_string(i * kMiB) + "-" + std::to_string((i + 1) * kMiB - 1); }

using keelbox::bench::statusKiB;

// A value of -1 means that benchmark did not run (it was filtered out, for instance); main prints
// only the figures that are 0 or more.
double gDownloadPeakMiB = -1, gUploadPeakMiB = -1, gCurlUploadPeakMiB = -1;

// On Linux, writing 5 to clear_refs resets the process's peak resident size (VmHWM) to its current
// size, so a later VmHWM reading covers only what follows.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The file is reopened for each piece and one MiB is read from offset i × kMiB; every piece inside
// kSize is a full one.
std::string readPiece(const std::string& path, int i) {
    std::string bytes(kMiB, '\0');
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(i * kMiB));
    in.read(bytes.data(), static_cast<std::streamsize>(kMiB));
    return bytes;
}

// The target is removed at the start of each iteration, and every piece opens an appending stream
// on it, so the 64 ranged answers are concatenated in order into one 64 MiB file.
void BM_CommandService_Download_64MiB(benchmark::State& state) {
    Rig& r = rig();
    for (auto _ : state) {
        std::remove(r.target.c_str());
        resetPeak();
        const long before = statusKiB("VmRSS:");
        for (int i = 0; i < kPieces; ++i) {
            auto command = TAVODownloadFileCommand::create();
            command->fileName = "/big.bin";
            command->range = "bytes=" + rangeText(i);
            bool done = false, ok = false;
            auto op = TAVOCommonService::localService()->resumeDownloadFile(
                command, 0, TAVODownloadFileParser::create(), [&](const ns::Value&) { done = ok = true; },
                [&](const TAVOErrorPtr&) { done = true; }, [](std::int64_t, std::int64_t) {});
            // The stream is attached before the run loop is turned, so it is in place before any
            // part of the answer is handled.
            op->setOutputStream(ns::OutputStream::outputStreamToFileAtPath(r.target, true));
            pumpUntil(done);
            if (!ok) state.SkipWithError("download piece failed");
        }
        // The peak growth is the kernel's peak after the pieces minus the resident size before
        // them, in KiB turned into MiB: a rise from 50000 KiB to 52048 KiB reads 2.0.
        gDownloadPeakMiB = static_cast<double>(statusKiB("VmHWM:") - before) / 1024.0;
        state.counters["peak_growth_MiB"] = gDownloadPeakMiB;
    }
    // With three iterations this counts 3 × 67108864 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_Curl_Download_64MiB(benchmark::State& state) {
    Rig& r = rig();
    const std::string url = "http://" + r.local->host() + "/home1/";
    for (auto _ : state) {
        std::FILE* file = std::fopen(r.target.c_str(), "wb");
        for (int i = 0; i < kPieces; ++i) {
            auto command = TAVODownloadFileCommand::create();
            command->fileName = "/big.bin";
            CURL* curl = curl_easy_init();
            // The same encrypted fields our command sends come from getReqBody on a fresh command
            // for each piece, then are encoded as a form body.
            const std::string body = curlFormBody(TAVOCommonService::localService()->getReqBody(*command), curl);
            const std::string range = rangeText(i);
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
            // libcurl sends CURLOPT_RANGE with GET only; this request is a POST.
            const std::string rangeHeader = "Range: bytes=" + range;
            curl_slist* headers = curl_slist_append(nullptr, rangeHeader.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, curlToFile);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
            // Forbidding reuse and asking for a fresh connection makes each piece open a
            // connection of its own.
            curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
            curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
            const CURLcode code = curl_easy_perform(curl);
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            curl_slist_free_all(headers);
            curl_easy_cleanup(curl);
            // A ranged answer is expected as 206 Partial Content; any other status or a transport
            // error marks the run as failed.
            if (code != CURLE_OK || status != 206) state.SkipWithError("curl download failed");
        }
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_CommandService_Upload_64MiB(benchmark::State& state) {
    Rig& r = rig();
    for (auto _ : state) {
        resetPeak();
        const long before = statusKiB("VmRSS:");
        for (int i = 0; i < kPieces; ++i) {
            auto command = TAVOUploadFileCommand::create();
            command->fileName = "up.bin";
            command->path = "/";
            // The range header states the total size: piece 0 reads "bytes 0-1048575/67108864".
            command->contentRange = "bytes " + rangeText(i) + "/" + std::to_string(kSize);
            bool done = false, ok = false;
            TAVOCommonService::localService()->resumeUploadFile(
                ns::Data::fromString(readPiece(r.source, i)), command, 0, TAVOUploadFileParser::create(),
                [&](const ns::Value&) { done = ok = true; }, [&](const TAVOErrorPtr&) { done = true; });
            pumpUntil(done);
            if (!ok) state.SkipWithError("upload piece failed");
        }
        gUploadPeakMiB = static_cast<double>(statusKiB("VmHWM:") - before) / 1024.0;
        state.counters["peak_growth_MiB"] = gUploadPeakMiB;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_Curl_Upload_64MiB(benchmark::State& state) {
    Rig& r = rig();
    const std::string url = "http://" + r.local->host() + "/home1/";
    for (auto _ : state) {
        resetPeak();
        const long before = statusKiB("VmRSS:");
        for (int i = 0; i < kPieces; ++i) {
            auto command = TAVOUploadFileCommand::create();
            command->fileName = "up-curl.bin";
            command->path = "/";
            const ns::Dictionary fields = TAVOCommonService::localService()->getReqBody(*command);
            const std::string piece = readPiece(r.source, i);
            CURL* curl = curl_easy_init();
            // The file part comes first, then one text part for each encrypted field.
            curl_mime* mime = curl_mime_init(curl);
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, "file");
            curl_mime_filename(part, "up-curl.bin");
            curl_mime_type(part, "application/octet-stream");
            curl_mime_data(part, piece.data(), piece.size());
            for (const auto& [key, value] : fields) {
                part = curl_mime_addpart(mime);
                curl_mime_name(part, key.c_str());
                curl_mime_data(part, value.stringValue().c_str(), CURL_ZERO_TERMINATED);
            }
            const std::string contentRange = "Content-Range: bytes " + rangeText(i) + "/" + std::to_string(kSize);
            curl_slist* headers = curl_slist_append(nullptr, contentRange.c_str());
            // An empty "Expect:" header stops libcurl from sending Expect: 100-continue on this
            // large POST, which would otherwise add a wait before the body goes out.
            headers = curl_slist_append(headers, "Expect:");
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, curlDiscard);
            curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
            curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
            const CURLcode code = curl_easy_perform(curl);
            curl_slist_free_all(headers);
            curl_mime_free(mime);
            curl_easy_cleanup(curl);
            // Only transport errors are checked here; the reply's status is not read.
            if (code != CURLE_OK) state.SkipWithError("curl upload failed");
        }
        // The emulated router runs in this process: its share of the growth.
        gCurlUploadPeakMiB = static_cast<double>(statusKiB("VmHWM:") - before) / 1024.0;
        state.counters["peak_growth_MiB"] = gCurlUploadPeakMiB;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

// Fixing the iterations at three adds "/iterations:3" to each benchmark's name, the suffix main
// uses when it looks the results up.
BENCHMARK(BM_CommandService_Download_64MiB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Curl_Download_64MiB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CommandService_Upload_64MiB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Curl_Upload_64MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // The settings are applied before libcurl or the benchmark library can start any thread.
    applyAllocatorSettings();  // as the application starts
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    keelbox::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Throughput ratios: curl's time over ours (1.0 = as fast as curl).
    reporter.printRatio("command-download-64MiB-time-vs-libcurl", "BM_CommandService_Download_64MiB/iterations:3",
                        "BM_Curl_Download_64MiB/iterations:3");
    reporter.printRatio("command-upload-64MiB-time-vs-libcurl", "BM_CommandService_Upload_64MiB/iterations:3",
                        "BM_Curl_Upload_64MiB/iterations:3");
    if (gDownloadPeakMiB >= 0) std::printf("ratio: command-download-64MiB-peak-growth-MiB %.1f\n", gDownloadPeakMiB);
    if (gUploadPeakMiB >= 0) std::printf("ratio: command-upload-64MiB-peak-growth-MiB %.1f\n", gUploadPeakMiB);
    if (gCurlUploadPeakMiB >= 0) std::printf("ratio: libcurl-upload-64MiB-peak-growth-MiB %.1f\n", gCurlUploadPeakMiB);
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
