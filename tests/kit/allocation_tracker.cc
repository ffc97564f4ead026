// Replaces the global operator new and delete so that a test can see the
// largest single request made while it loads untrusted data. Every form goes
// to malloc and free, so that the sanitizer still sees matching pairs.
#include <stdlib.h>

#include <atomic>
#include <cstddef>
#include <new>

#include "tests/kit/kit_test_util.h"

namespace {

// Shared by all threads: while tracking is on, requests from any of them count, so only one
// measurement can run at a time.
std::atomic<bool> g_tracking{false};
std::atomic<size_t> g_largest{0};

// Returns null on failure and leaves throwing to the caller. The size is recorded before the
// attempt, so a huge request that fails is seen as well.
void* Allocate(size_t size, size_t alignment) {
  if (g_tracking.load(std::memory_order_relaxed)) {
    size_t largest = g_largest.load(std::memory_order_relaxed);
    // A failed exchange reloads `largest`. With 100 stored and a request of 300, another thread
    // storing 200 causes a retry, while one storing 400 ends the loop.
    while (size > largest && !g_largest.compare_exchange_weak(largest, size)) {
    }
  }
  // operator new must return a non-null pointer even for zero bytes, while malloc(0) may return
  // null, which would look like exhausted memory.
  if (size == 0) size = 1;
  void* block = nullptr;
  // malloc already aligns for max_align_t, and the forms without an alignment pass 0 to end up
  // here. Larger alignments meet posix_memalign's demand for a power of two that is a multiple of
  // the pointer size.
  if (alignment <= alignof(std::max_align_t)) {
    block = malloc(size);
  } else if (posix_memalign(&block, alignment, size) != 0) {
    block = nullptr;
  }
  return block;
}

void* AllocateOrThrow(size_t size, size_t alignment) {
  void* block = Allocate(size, alignment);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

void StartAllocationTracking() {
  // Reset before tracking starts, so that no request counted in this measurement is wiped.
  g_largest = 0;
  g_tracking = true;
}

size_t StopAllocationTracking() {
  g_tracking = false;
  return g_largest;
}

void* operator new(size_t size) { return AllocateOrThrow(size, 0); }
void* operator new[](size_t size) { return AllocateOrThrow(size, 0); }
// The nothrow forms call Allocate directly, because an exception leaving a noexcept function would
// end the program.
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new(size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<size_t>(alignment));
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<size_t>(alignment));
}

// free accepts blocks from both malloc and posix_memalign, and null, so these forms can ignore
// size and alignment.
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { free(block); }
void operator delete(void* block, std::align_val_t) noexcept { free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  free(block);
}
