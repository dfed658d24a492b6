#pragma once

#include <atomic>
#include <cstddef>

// Counts heap allocations made on the calling thread while a scope is open. The global
// operator new and delete of this test binary report to it (AllocationHook.cpp).
namespace allocation_hook
{
    void noteAllocation() noexcept;
    bool& countingOnThisThread() noexcept;
    std::size_t& countOnThisThread() noexcept;

    class Scope
    {
    public:
        Scope() noexcept { countOnThisThread() = 0; countingOnThisThread() = true; }
        ~Scope() { countingOnThisThread() = false; }

        std::size_t allocations() const noexcept { return countOnThisThread(); }
    };
}
