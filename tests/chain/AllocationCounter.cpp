/*
 * Replaces operator new/delete and the C allocation calls with versions that pass the request on
 * to glibc and, on an armed thread, add one to that thread's tally. The tally rises before the
 * memory is asked for, so a failed request counts too. arm() and disarm() must run on the same
 * thread, the one doing the work under test. Under a sanitizer only three stubs are built.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// Sanitizers bring their own allocator; replacing it would break their bookkeeping, so under
// them nothing is counted and the counting tests skip themselves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define Q482_COUNT_ALLOCATIONS 0
#else
 #define Q482_COUNT_ALLOCATIONS 1
#endif

#if ! Q482_COUNT_ALLOCATIONS

namespace allocation_counter
{
    // A 0 from this disarm() means that nothing was counted, not that nothing was allocated, so
    // check isAvailable() first.
    bool isAvailable() noexcept { return false; }
    void arm() noexcept {}
    std::size_t disarm() noexcept { return 0; }
}

#else

// The toolkit's buffers allocate through malloc, not operator new, so both roads are
// counted: operator new/delete are replaced, and the C allocator entry points are
// interposed and forwarded to glibc's own implementations.
extern "C"
{
    // Forwarding to malloc itself would land in the replacement below and recurse without end.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);
}

namespace
{
    // One flag and one tally per thread: no atomics are needed, and what other threads allocate
    // meanwhile stays out of the result.
    thread_local bool armed = false;
    thread_local std::size_t count = 0;

    inline void note() noexcept
    {
        if (armed)
            ++count;
    }

    void* allocate (std::size_t size)
    {
        note();

        // operator new may not return null, yet malloc (0) may, so an empty request asks for one
        // byte.
        if (auto* p = __libc_malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        note();

        if (auto* p = __libc_memalign (static_cast<std::size_t> (alignment), size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }
}

namespace allocation_counter
{
    bool isAvailable() noexcept { return true; }

    void arm() noexcept
    {
        // Arming twice does not nest: the tally restarts at 0 and the first disarm() ends both.
        count = 0;
        armed = true;
    }

    std::size_t disarm() noexcept
    {
        armed = false;
        return count;
    }
}

extern "C"
{
    void* malloc (std::size_t size) { note(); return __libc_malloc (size); }
    void* calloc (std::size_t n, std::size_t size) { note(); return __libc_calloc (n, size); }
    void* realloc (void* p, std::size_t size) { note(); return __libc_realloc (p, size); }
    void* memalign (std::size_t alignment, std::size_t size) { note(); return __libc_memalign (alignment, size); }
    void* aligned_alloc (std::size_t alignment, std::size_t size) { note(); return __libc_memalign (alignment, size); }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        note();
        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : 12; // ENOMEM
    }

    // Frees are not subtracted: ten blocks allocated and released one by one still read as 10.
    void free (void* p) { __libc_free (p); }
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { note(); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { note(); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }

// Aligned blocks come from __libc_memalign, which __libc_free also takes back, so these forms can
// ignore size and alignment.
void operator delete (void* p) noexcept { __libc_free (p); }
void operator delete[] (void* p) noexcept { __libc_free (p); }
void operator delete (void* p, std::size_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::size_t) noexcept { __libc_free (p); }
void operator delete (void* p, std::align_val_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { __libc_free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { __libc_free (p); }

#endif
