// Hit latency of the image loader's caches for 1,000 small PNG images: a
// memory hit against a plain hash-map lookup of the same keys, and a disk
// hit (file read, decode, back into memory) against a plain read of the same
// files followed by the same decode. Each iteration touches all 1,000 keys.
// Prints "ratio: <what> <ours / plain>" lines at the end.
#include <benchmark/benchmark.h>

#include "app/lib/AllocatorSettings.h"
#include "bench/support/RatioReporter.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "emulator/SampleImages.h"
#include "net/imageloader/WebImageCache.h"
#include "platform/ui/Image.h"

namespace {

// Each benchmark iteration walks all kImages keys, so one reported iteration time covers 1,000
// lookups or 1,000 loads.
constexpr int kImages = 1000;

// Builds one cache and three parallel collections: keys[i], paths[i] and map[keys[i]] all refer to
// the same image, so the cache runs and the plain runs touch the same data.
struct Fixture {
    Fixture() {
        // mkdtemp replaces the trailing XXXXXX in place with a unique suffix, and the variable is
        // set before the cache is created, so a cache that reads it on creation gets a fresh,
        // empty directory of its own.
        char home[] = "/tmp/keelbox-imagecache-bench-XXXXXX";
        if (!::mkdtemp(home)) std::abort();
        ::setenv("KEELBOX_HOME", home, 1);
        cache = WebImageCache::create();
        for (int i = 0; i < kImages; ++i) {
            std::string key = "http://127.0.0.1/pictures/" + std::to_string(i) + ".png";
            // The first two colour channels come from the low and high byte of i (i = 300 gives 44
            // and 1), so the 1,000 images differ from each other.
            std::string png = emulator::solidPNG(32, 32, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 90);
            auto image = ui::Image::imageWithData(ns::Data::fromString(png));
            cache->storeImage(image, ns::Data::fromString(png), key, true);
            keys.push_back(key);
            // The path the cache reports for each key, so the plain-read benchmarks open the files
            // the disk-hit benchmark reads.
            paths.push_back(cache->cachePathForKey(key));
            map[key] = image;
        }
        // Runs before any benchmark, so the disk-hit and plain-read benchmarks find every file
        // already written.
        cache->waitForDiskWrites();
    }
    std::shared_ptr<WebImageCache> cache;
    std::vector<std::string> keys;
    std::vector<std::string> paths;
    std::unordered_map<std::string, ui::ImagePtr> map;
};

// Function-local static, built on the first call, which each benchmark makes before its timed
// loop, so setup never counts in a timing.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Reads in 16 KiB chunks until fread returns 0; a file that cannot be opened gives an empty
// string.
std::string readFile(const std::string& path) {
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[16384];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

void MemoryCacheHit(benchmark::State& state) {
    auto& f = fixture();
    // The untimed pass runs before the timed loop, so the timed lookups find every key already in
    // memory even after DiskCacheHit has cleared it.
    for (const auto& key : f.keys) f.cache->imageFromKey(key, true);  // all in memory
    for (auto _ : state)
        for (const auto& key : f.keys) benchmark::DoNotOptimize(f.cache->imageFromKey(key, false));
}

void PlainMapLookup(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state)
        for (const auto& key : f.keys) {
            auto it = f.map.find(key);
            // A missing key yields nullptr, and DoNotOptimize keeps the lookup from being removed.
            benchmark::DoNotOptimize(it == f.map.end() ? nullptr : it->second);
        }
}

void DiskCacheHit(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        // Clearing memory is kept out of the timing, and it forces each of the 1,000 timed loads
        // to come from disk.
        state.PauseTiming();
        f.cache->clearMemory();
        state.ResumeTiming();
        for (const auto& key : f.keys) {
            auto image = f.cache->imageFromKey(key, true);
            // A null image means the key was not found on disk; SkipWithError marks the run as
            // failed.
            if (!image) state.SkipWithError("disk miss");
            benchmark::DoNotOptimize(image);
        }
    }
}

// Same files and same decode as the disk hit, without the cache's bookkeeping.
void PlainFileReadAndDecode(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state)
        for (const auto& path : f.paths)
            benchmark::DoNotOptimize(ui::Image::imageWithData(ns::Data::fromString(readFile(path))));
}

// File reads alone, which separates read cost from decode cost.
void PlainFileRead(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state)
        for (const auto& path : f.paths) benchmark::DoNotOptimize(readFile(path));
}

}  // namespace

int main(int argc, char** argv) {
    applyAllocatorSettings();  // as the application starts
    // These names must match the ones passed to printRatio below.
    benchmark::RegisterBenchmark("memory-hit/WebImageCache", MemoryCacheHit)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("memory-hit/unordered_map", PlainMapLookup)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("disk-hit/WebImageCache", DiskCacheHit)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("disk-hit/fread+decode", PlainFileReadAndDecode)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("disk-hit/fread", PlainFileRead)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    keelbox::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Ours over plain: 30 µs against 10 µs prints 3.
    reporter.printRatio("memory-hit-vs-map", "memory-hit/WebImageCache", "memory-hit/unordered_map");
    reporter.printRatio("disk-hit-vs-fread+decode", "disk-hit/WebImageCache", "disk-hit/fread+decode");
    reporter.printRatio("disk-hit-vs-fread", "disk-hit/WebImageCache", "disk-hit/fread");
    benchmark::Shutdown();
    return 0;
}
