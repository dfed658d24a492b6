/*
 * Replaces the global operator new and delete so that allocations can be counted per thread. Each
 * form of new defined here first calls noteAllocation, which counts only while the calling thread
 * has its flag set, and then takes memory from malloc or aligned_alloc. Both kinds of memory may
 * be released with free, which is why the delete forms need neither size nor alignment. Direct
 * calls to malloc do not pass through here and are not counted.
 */
#include "AllocationHook.h"

#include <cstdlib>
#include <new>

namespace allocation_hook
{
    bool& countingOnThisThread() noexcept
    {
        static thread_local bool counting = false;
        return counting;
    }

    std::size_t& countOnThisThread() noexcept
    {
        static thread_local std::size_t count = 0;
        return count;
    }

    void noteAllocation() noexcept
    {
        if (countingOnThisThread())
            ++countOnThisThread();
    }
}

namespace
{
    // Never returns null: a failed request ends the process instead of throwing std::bad_alloc.
    void* allocateCounted (std::size_t size)
    {
        allocation_hook::noteAllocation();

        // malloc may return null for zero bytes, but operator new must give a real pointer, so
        // zero becomes one.
        if (void* p = std::malloc (size == 0 ? 1 : size))
            return p;

        std::abort();
    }

    void* allocateAlignedCounted (std::size_t size, std::align_val_t alignment)
    {
        allocation_hook::noteAllocation();
        const auto align = static_cast<std::size_t> (alignment);
        // Rounds up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at 64
        // become 128, and 0 bytes become 64.
        const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;

        if (void* p = std::aligned_alloc (align, rounded))
            return p;

        std::abort();
    }
}

void* operator new (std::size_t size) { return allocateCounted (size); }
void* operator new[] (std::size_t size) { return allocateCounted (size); }
// Unlike the plain form, this one hands a null from malloc to the caller.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { allocation_hook::noteAllocation(); return std::malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { allocation_hook::noteAllocation(); return std::malloc (size == 0 ? 1 : size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAlignedCounted (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAlignedCounted (size, alignment); }

void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
