#pragma once

#include <atomic>
#include <cstdint>

// Lock-free hand-over of the newest complete record from writer threads to the audio thread.
// The writer fills a private slot and swaps it with the shared one; the reader swaps the
// shared slot with its own when a fresh record is flagged, so it never sees a half-written
// record and never waits. Writers exclude each other with a short spin; they never run on
// the audio thread.
template <typename Record>
class TripleBuffer
{
public:
    // Any thread except the audio thread.
    void publish (const Record& value) noexcept
    {
        // clang-format off
        while (writerBusy.test_and_set (std::memory_order_acquire)) {}
        // clang-format on

        slots[writerSlot] = value;
        const auto previous = shared.exchange ((std::uint32_t) writerSlot | freshFlag, std::memory_order_acq_rel);
        writerSlot = (int) (previous & slotMask);

        writerBusy.clear (std::memory_order_release);
    }

    // Audio thread (or a preparing thread while audio is stopped): the newest record when one
    // arrived since the last call, else nullptr. Valid until the next call.
    const Record* fetch() noexcept
    {
        if ((shared.load (std::memory_order_acquire) & freshFlag) == 0)
            return nullptr;

        const auto previous = shared.exchange ((std::uint32_t) readerSlot, std::memory_order_acq_rel);
        readerSlot = (int) (previous & slotMask);
        return &slots[readerSlot];
    }

private:
    static constexpr std::uint32_t freshFlag = 4;
    static constexpr std::uint32_t slotMask = 3;

    Record slots[3] {};
    std::atomic<std::uint32_t> shared { 1 };
    int writerSlot = 0;
    int readerSlot = 2;
    std::atomic_flag writerBusy = ATOMIC_FLAG_INIT;
};
