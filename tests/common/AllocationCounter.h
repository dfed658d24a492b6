#pragma once

#include <cstddef>

// Counts heap allocations made by the thread that armed it: every form of operator new, and
// malloc, calloc and realloc, which the toolkit's buffers (HeapBlock, AudioBuffer, Array) use.
// The C entry points are caught at link time (-Wl,--wrap=...), which works the same with GNU ld
// on Linux and MinGW and counts the toolkit's code too, since it is linked into the test binary.
// Link a suite against the q482_allocation_counter target to get it (tests/CMakeLists.txt).
namespace allocation_counter
{
// Starts counting on the calling thread (one thread at a time), from zero.
void arm() noexcept;
// Stops counting and returns the allocations seen since arm().
std::size_t disarm() noexcept;
// The allocations seen so far, without stopping.
std::size_t count() noexcept;

class Scope
{
public:
    Scope() noexcept { arm(); }
    // clang-format off
    ~Scope() { if (! finished) disarm(); }
    // clang-format on
    Scope (const Scope&) = delete;
    Scope& operator= (const Scope&) = delete;

    std::size_t allocations() const noexcept { return count(); }
    // clang-format off
    std::size_t finish() noexcept { finished = true; return disarm(); }
    // clang-format on

private:
    bool finished = false;
};
} // namespace allocation_counter
