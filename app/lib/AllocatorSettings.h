// The allocator settings the application runs with, made once at start-up
// before any thread exists (the benchmarks and tests that measure the
// application's memory or transfers make the same call first; it is a
// library of its own, keelbox_allocator_settings, for them).
#pragma once

void applyAllocatorSettings();
