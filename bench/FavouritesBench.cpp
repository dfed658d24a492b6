// Loading a long favourites list: the duplicate step must grow linearly with the list.

#include <benchmark/benchmark.h>

#include "presets/FavoritesStore.h"

namespace
{
void loadFavouritesText (benchmark::State& state)
{
    const auto count = (int) state.range (0);
    juce::StringArray stored;

    // Every tenth line repeats an earlier one in other letter case.
    for (int i = 0; i < count; ++i)
        stored.add (i % 10 == 9 ? ("/HOME/U/PRESETS/BANK/P" + juce::String (i - 1) + ".Q482PRESET")
                                : ("/home/u/Presets/Bank/P" + juce::String (i) + ".Q482preset"));

    const auto text = joinFavourites (stored);

    for (auto _ : state)
        benchmark::DoNotOptimize (parseFavouritesText (text));

    state.SetComplexityN (count);
}
} // namespace

BENCHMARK (loadFavouritesText)->RangeMultiplier (4)->Range (1 << 10, 1 << 16)->Complexity (benchmark::oN);
