#pragma once

#include <atomic>
#include <cstddef>

// Counts heap allocations made by the current thread while a scope is armed.
// The global operator new/delete replacements live in AllocationCounter.cpp.
namespace allocation_counter
{
    // False in sanitizer builds, where the allocator is not replaced.
    bool isAvailable() noexcept;
    void arm() noexcept;
    std::size_t disarm() noexcept;

    struct Scope
    {
        Scope() noexcept { arm(); }
        ~Scope() { if (! finished) disarm(); }
        std::size_t finish() noexcept { finished = true; return disarm(); }
        bool finished = false;
    };
}
