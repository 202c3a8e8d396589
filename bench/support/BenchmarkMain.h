// Google Benchmark's own main, started as the application starts: with the
// application's allocator settings, before any thread exists.
#pragma once

#include <benchmark/benchmark.h>

#include "app/lib/AllocatorSettings.h"

namespace keelbox::bench {

inline int runBenchmarksAsTheApplication(int argc, char** argv) {
    applyAllocatorSettings();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace keelbox::bench
