/*
 * Both builds funnel allocations into Counted(), which raises one process-wide total and, while
 * tracing is on, prints the caller's stack. The sanitizer build registers hooks during static
 * initialization; the other defines malloc, calloc and realloc over glibc's own entry points. The
 * total is never reset, so a stretch of code is measured by subtracting two readings.
 */
#include "tests/support/AllocationCount.h"

#include <atomic>
#include <cstddef>

#include <execinfo.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VOVO_SANITIZED_ALLOCATOR 1
// The sanitizer runtime's hook interface (its header is not shipped with every compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

std::atomic<uint64_t> gCount{0};
std::atomic<bool> gTrace{false};
thread_local bool tInTrace = false;

void Counted() {
    gCount.fetch_add(1, std::memory_order_relaxed);
    if (!gTrace.load(std::memory_order_relaxed) || tInTrace) return;
    // backtrace may itself allocate and come back here; the flag ends that nested call after it is
    // counted. Being per thread, it leaves other threads' traces alone.
    tInTrace = true;
    void* frames[24];
    int n = ::backtrace(frames, 24);
    // Writes straight to the descriptor, since backtrace_symbols would allocate its result.
    static const char kLine[] = "---- allocation\n";
    (void)!::write(2, kLine, sizeof kLine - 1);
    ::backtrace_symbols_fd(frames, n, 2);
    tInTrace = false;
}

}  // namespace

#if defined(VOVO_SANITIZED_ALLOCATOR)

namespace {
void OnMalloc(const volatile void*, size_t) {
    Counted();
}
void OnFree(const volatile void*) {}
const bool kHooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
}  // namespace

namespace vovo::test {
bool CountingAllocations() {
    return kHooked;
}
}  // namespace vovo::test

#else

// operator new of the standard library calls malloc, so counting here counts both once.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);

void* malloc(size_t size) {
    Counted();
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    Counted();
    return __libc_calloc(n, size);
}
// Counts one even when the block grows in place.
void* realloc(void* p, size_t size) {
    Counted();
    return __libc_realloc(p, size);
}
}

namespace vovo::test {
bool CountingAllocations() {
    return true;
}
}  // namespace vovo::test

#endif

namespace vovo::test {

uint64_t Allocations() {
    return gCount.load(std::memory_order_relaxed);
}

void TraceAllocations(bool on) {
    gTrace.store(on, std::memory_order_relaxed);
}

}  // namespace vovo::test
