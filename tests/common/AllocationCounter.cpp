/*
 * Tallies the allocations of one chosen thread, caught both in the replaced operator new and in
 * the C calls the linker redirects to __wrap_*. arm() records the calling thread's id in
 * process-wide atomics, and note() compares each allocating thread with it. Memory itself comes
 * from the __real_* functions, with aligned blocks carved out of larger plain ones. Arming from a
 * second thread therefore takes the counting away from the first.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdint>
#include <new>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <pthread.h>
#endif

// The linker sends every malloc, calloc, realloc and free reference of the test binary here
// (--wrap); __real_* are the C library's own.
extern "C"
{
    void* __real_malloc (std::size_t);
    void* __real_calloc (std::size_t, std::size_t);
    void* __real_realloc (void*, std::size_t);
    void __real_free (void*);
}

namespace
{
// The armed thread is kept as an id rather than in thread_local storage: MinGW's emulated
// thread-locals allocate on first use, which would re-enter malloc.
using ThreadId = std::uintptr_t;

ThreadId currentThread() noexcept
{
#if defined(_WIN32)
    return static_cast<ThreadId> (GetCurrentThreadId());
#else
    return static_cast<ThreadId> (pthread_self());
#endif
}

std::atomic<bool> armed { false };
std::atomic<ThreadId> armedThread { 0 };
std::atomic<std::size_t> allocations { 0 };

// The flag is tested first, so the thread id is not looked up while nothing is armed. Relaxed
// order is enough because the armed thread reads back its own increments.
inline void note() noexcept
{
    if (armed.load (std::memory_order_relaxed) && armedThread.load (std::memory_order_relaxed) == currentThread())
        allocations.fetch_add (1, std::memory_order_relaxed);
}

void* allocate (std::size_t size) noexcept
{
    // Calling __real_malloc keeps one operator new at one count; plain malloc would be redirected
    // to __wrap_malloc and counted again.
    note();
    return __real_malloc (size == 0 ? 1 : size);
}

// Aligned blocks come from the plain allocator, over-allocated, with the block's start kept
// just before the aligned address (no aligned_alloc on MinGW, no _aligned_malloc on Linux).
void* allocateAligned (std::size_t size, std::align_val_t alignment) noexcept
{
    note();
    // At least pointer alignment, so that the slot just before the aligned address can hold a
    // pointer.
    const auto align = static_cast<std::size_t> (alignment) < sizeof (void*) ? sizeof (void*)
                                                                             : static_cast<std::size_t> (alignment);
    // With 8-byte pointers, size 100 and alignment 64 request 172 bytes. For a block at 1008,
    // start is 1016 and rounds up to 1024; the block's address is kept at 1016 and the data ends
    // at 1124, inside the block's end at 1180.
    auto* block = static_cast<char*> (__real_malloc (size + align + sizeof (void*)));

    if (block == nullptr)
        return nullptr;

    const auto start = reinterpret_cast<std::uintptr_t> (block + sizeof (void*));
    auto* aligned = reinterpret_cast<void**> ((start + align - 1) / align * align);
    aligned[-1] = block;
    return aligned;
}

// Takes only pointers from allocateAligned: for others the word before them is no block address.
// Null has no such word, hence the test.
void releaseAligned (void* p) noexcept
{
    if (p != nullptr)
        __real_free (static_cast<void**> (p)[-1]);
}

// Lets the throwing and nothrow forms share the same allocators, which report failure as null.
void* orThrow (void* p)
{
    if (p == nullptr)
        throw std::bad_alloc();

    return p;
}
} // namespace

namespace allocation_counter
{
void arm() noexcept
{
    // Counting stays off while the tally and the thread id change, and the flag goes up last.
    armed.store (false);
    allocations.store (0);
    armedThread.store (currentThread());
    armed.store (true);
}

std::size_t disarm() noexcept
{
    // The tally is left standing, so count() still gives the result until the next arm().
    armed.store (false);
    return allocations.load();
}

std::size_t count() noexcept { return allocations.load(); }
} // namespace allocation_counter

extern "C"
{
    // clang-format off
    void* __wrap_malloc (std::size_t size) { note(); return __real_malloc (size); }
    void* __wrap_calloc (std::size_t n, std::size_t size) { note(); return __real_calloc (n, size); }
    // Each call counts as one, even if the block shrinks or stays in place.
    void* __wrap_realloc (void* p, std::size_t size) { note(); return __real_realloc (p, size); }
    // clang-format on
    void __wrap_free (void* p) { __real_free (p); }
}

void* operator new (std::size_t size) { return orThrow (allocate (size)); }
void* operator new[] (std::size_t size) { return orThrow (allocate (size)); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return orThrow (allocateAligned (size, alignment)); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return orThrow (allocateAligned (size, alignment)); }
void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return allocateAligned (size, alignment); }

void operator delete (void* p) noexcept { __real_free (p); }
void operator delete[] (void* p) noexcept { __real_free (p); }
void operator delete (void* p, std::size_t) noexcept { __real_free (p); }
void operator delete[] (void* p, std::size_t) noexcept { __real_free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { __real_free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { __real_free (p); }
// The aligned forms must not pass p to __real_free: it points inside the block, not at its start.
void operator delete (void* p, std::align_val_t) noexcept { releaseAligned (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { releaseAligned (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { releaseAligned (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { releaseAligned (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { releaseAligned (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { releaseAligned (p); }
