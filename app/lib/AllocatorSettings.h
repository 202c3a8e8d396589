// The allocator settings the application runs with, made once at start-up
// before any thread exists (the benchmarks that measure the application's
// transfers make the same call first).
#pragma once

void applyAllocatorSettings();
