// The allocation counter must see every road to the heap, or the allocation-free tests would
// pass for nothing.

#include "common/AllocationCounter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>

namespace
{
// Keeps the compiler from eliding an allocation whose result is never used.
void* volatile sink = nullptr;

struct alignas (64) OverAligned
{
    char bytes[64];
};

struct Route
{
    const char* name;
    std::function<void()> allocate;
};

const Route routes[] {
    { "operator new", [] { auto* p = new int (1); sink = p; delete p; } },
    { "operator new[]", [] { auto* p = new int[8]; sink = p; delete[] p; } },
    { "nothrow new", [] { auto* p = new (std::nothrow) int (1); sink = p; delete p; } },
    { "aligned new", [] { auto* p = new OverAligned(); sink = p; delete p; } },
    { "aligned new[]", [] { auto* p = new OverAligned[2]; sink = p; delete[] p; } },
    { "malloc", [] { sink = std::malloc (32); std::free (sink); } },
    { "calloc", [] { sink = std::calloc (4, 8); std::free (sink); } },
    { "realloc", [] {
         auto* p = std::malloc (8);
         allocation_counter::arm(); // from zero again: only the realloc may count
         sink = std::realloc (p, 4096);
         std::free (sink);
     } },
    { "AudioBuffer::setSize", [] { juce::AudioBuffer<float> buffer; buffer.setSize (2, 512); sink = buffer.getWritePointer (0); } },
    { "juce::Array::add", [] { juce::Array<int> array; array.add (1); sink = array.data(); } },
    { "HeapBlock", [] { juce::HeapBlock<float> block (256); sink = block.get(); } },
    { "HeapBlock cleared", [] { juce::HeapBlock<float> block (256, true); sink = block.get(); } },
    // Built in the shared-code library, not inline here: the wrap must reach that code too.
    { "MemoryBlock", [] { juce::MemoryBlock block (1024); sink = block.getData(); } },
    { "HeapBlock::realloc", [] { juce::HeapBlock<float> block; block.realloc (256); sink = block.get(); } },
};

void PrintTo (const Route& route, std::ostream* os) { *os << route.name; }

// clang-format off
class AllocationCounterRoute : public ::testing::TestWithParam<Route> {};
// clang-format on
} // namespace

TEST_P (AllocationCounterRoute, IsCounted)
{
    allocation_counter::Scope scope;
    GetParam().allocate();
    EXPECT_GT (scope.finish(), 0u) << GetParam().name << " was not counted";
}

INSTANTIATE_TEST_SUITE_P (EveryRoute, AllocationCounterRoute, ::testing::ValuesIn (routes),
                          // clang-format off
                          [] (const auto& testInfo)
                          {
                              // clang-format on
                              std::string name;
                              for (const char* c = testInfo.param.name; *c != 0; ++c)
                                  if (std::isalnum (static_cast<unsigned char> (*c)))
                                      name += *c;
                              return name + std::to_string (testInfo.index);
                          });

TEST (AllocationCounter, CountsOnlyTheArmedThreadAndOnlyWhileArmed)
{
    allocation_counter::Scope scope;
    std::thread other ([] { sink = std::malloc (16); std::free (sink); });
    other.join();
    const auto withThread = scope.allocations(); // the thread's own start-up is on this thread

    sink = std::malloc (16);
    std::free (sink);
    EXPECT_EQ (scope.allocations(), withThread + 1);
    scope.finish();

    sink = std::malloc (16);
    std::free (sink);
    EXPECT_EQ (allocation_counter::count(), withThread + 1);
}
