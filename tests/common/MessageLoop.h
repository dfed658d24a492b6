#pragma once

#include <juce_events/juce_events.h>

#if JUCE_MAJOR_VERSION >= 8
// clang-format off
namespace juce::detail { bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); }
// clang-format on
#else
// clang-format off
namespace juce { bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); }
// clang-format on
#endif

namespace testsupport
{
inline bool dispatchOneMessage()
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::detail::dispatchNextMessageOnSystemQueue (true);
#else
    return juce::dispatchNextMessageOnSystemQueue (true);
#endif
}

// Runs every message already posted (deferred refreshes, re-layouts), and those they post.
inline void runPendingMessages()
{
    for (int i = 0; i < 10000 && dispatchOneMessage(); ++i)
    {
    }
}

// Runs the message loop for a while, so timers and asynchronous calls happen too.
inline void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    do
    {
        if (! dispatchOneMessage())
            juce::Thread::sleep (1);
        // clang-format off
    }
    while (juce::Time::getMillisecondCounter() < end);
    // clang-format on
}
} // namespace testsupport
