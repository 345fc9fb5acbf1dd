// Replaces the global operator new and delete of the test program with
// counting ones over malloc and free.
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_live{0};
// Zero means no failure is armed, since no running thread has that id.
std::atomic<DWORD> g_failingThread{0};
std::atomic<long> g_untilFailure{0}; // allocations on that thread before the one that fails
std::atomic<bool> g_failed{false};

void* Allocate(std::size_t size) {
    // The thread test comes first, so allocations on other threads don't use up the countdown.
    // With nth 3 it starts at 2: two requests read 2 and 1 and are served, the third reads 0 and
    // throws.
    if (g_failingThread.load() == ::GetCurrentThreadId() && g_untilFailure.fetch_sub(1) == 0) {
        // Disarmed before the throw, so later requests on this thread are served.
        g_failingThread = 0;
        g_failed = true;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would pass for running out of memory.
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    ++g_live;
    return block;
}

void Free(void* block) noexcept {
    if (!block)
        return;
    --g_live;
    std::free(block);
}
} // namespace

namespace gui {
long LiveAllocations() {
    return g_live.load();
}

void FailAllocation(DWORD thread, long nth) {
    // Disarmed while the countdown changes and armed last, so the thread never meets a half-set
    // state.
    g_failingThread = 0;
    g_failed = false;
    g_untilFailure = nth - 1;
    g_failingThread = thread;
}

bool AllocationFailed() {
    return g_failed.load();
}
} // namespace gui

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept {
    Free(block);
}
void operator delete[](void* block) noexcept {
    Free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Free(block);
}
