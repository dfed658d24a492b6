#pragma once

#include <atomic>
#include <cstdint>

// Hands the newest value of a plain-data record from any number of writer threads
// to one reader (the audio thread) without the reader ever waiting or allocating.
// Three slots: the writer fills its private slot and swaps it with the shared one;
// the reader swaps the shared slot with its own when a fresh value is flagged.
// Writers exclude each other with a short spin (they never run on the reader's path).
template <typename Record>
class LatestValueExchange
{
public:
    LatestValueExchange() = default;

    // Writer side: any thread except the reader's pick-up.
    void publish (const Record& value) noexcept
    {
        while (writerBusy.test_and_set (std::memory_order_acquire)) {}

        slots[writerSlot] = value;
        const auto previous = shared.exchange (static_cast<std::uint32_t> (writerSlot) | freshFlag,
                                               std::memory_order_acq_rel);
        writerSlot = static_cast<int> (previous & slotMask);

        writerBusy.clear (std::memory_order_release);
    }

    // Reader side: returns the newest record when one arrived since the last call, else nullptr.
    // The pointer stays valid until the next call of fetch.
    const Record* fetch() noexcept
    {
        if ((shared.load (std::memory_order_relaxed) & freshFlag) == 0)
            return nullptr;

        const auto previous = shared.exchange (static_cast<std::uint32_t> (readerSlot), std::memory_order_acq_rel);
        readerSlot = static_cast<int> (previous & slotMask);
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
