// Counts the heap allocations of the whole process (every thread): each call of malloc, calloc,
// realloc and operator new is one. Linked into the benches and the tests; the release build replaces
// malloc and friends, the sanitizer build asks the sanitizer's allocator to report them instead.
#pragma once

#include <cstdint>

namespace vovo::test {

// False when this build cannot count (then Allocations() stays 0).
bool CountingAllocations();
uint64_t Allocations();

// While set, each counted allocation also prints its call stack to stderr: for finding who
// allocates in a frame that should not.
void TraceAllocations(bool on);

}  // namespace vovo::test
