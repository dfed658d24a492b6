// The preset panel over one folder of 100, 10,000 and 100,000 presets: selecting the folder,
// Previous and Next, and the name checks of Save As and Rename with a taken name. Stepping and
// the name checks should cost about the same whatever the folder holds.

#include "BenchResults.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include "core/PluginProcessor.h"
#include "presets/MPresetManager.h"

#include "../tests/common/TemporaryHome.h"

#include <memory>

#if ! JUCE_WINDOWS
#include <unistd.h>
#endif

namespace
{
// A panel over a temporary home whose presets folder holds the folder "Bank" with `count`
// presets named P0 ... P<count - 1>. The files are hard links of one state chunk, so a large
// folder costs names, not disk space.
class LargeBank
{
public:
    explicit LargeBank (int count)
        : presetCount (count)
    {
        processor = std::make_unique<PluginProcessor>();
        manager = std::make_unique<MPresetManager> (processor.get());
        manager->showMessage = [] (const juce::String&, const juce::String&) {};
        manager->setBounds (0, 0, 583, 248);

        bank = manager->presetsRoot.getChildFile ("Bank");
        bank.createDirectory();

        juce::MemoryBlock state;
        processor->getStateInformation (state);
        const auto first = fileAt (0);
        first.replaceWithData (state.getData(), state.getSize());

        for (int i = 1; i < count; ++i)
            link (first, fileAt (i));

        // The browser as a user leaves it after picking the folder in the tree.
        manager->rebuildTree (bank);
    }

    ~LargeBank()
    {
        manager.reset();
        processor.reset();
    }

    juce::File fileAt (int index) const { return bank.getChildFile ("P" + juce::String (index) + ".Q482preset"); }

    // The preset whose row is `row` rows after the first of the sorted list.
    juce::File fileAtRow (int row) const { return manager->listModel.getFile (row); }

    const int presetCount;
    juce::ScopedJuceInitialiser_GUI gui;
    testsupport::TemporaryHome home { "q482-bench-home-" };
    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<MPresetManager> manager;
    juce::File bank;

private:
    static void link (const juce::File& existing, const juce::File& name)
    {
#if JUCE_WINDOWS
        existing.copyFileTo (name);
#else
        if (::link (existing.getFullPathName().toRawUTF8(), name.getFullPathName().toRawUTF8()) != 0)
            existing.copyFileTo (name);
#endif
    }
};

// One bank at a time: the next size replaces it, and the last goes before the toolkit shuts down.
LargeBank& bankOf (int count)
{
    static std::unique_ptr<LargeBank> current;

    if (current == nullptr)
        bench::cleanups().push_back ([] { current.reset(); });

    if (current == nullptr || current->presetCount != count)
    {
        current.reset();
        current = std::make_unique<LargeBank> (count);
    }

    return *current;
}

void selectFolder (benchmark::State& state)
{
    auto& b = bankOf ((int) state.range (0));

    for (auto _ : state)
        b.manager->folderSelected (b.bank);

    benchmark::DoNotOptimize (b.manager->listModel.getNumRows());
}

// Steps through the bank with the browser closed, from its first row on (Next) or from its
// last row back (Previous); at the end of the list the start preset is loaded again untimed.
void step (benchmark::State& state, int delta)
{
    auto& b = bankOf ((int) state.range (0));
    auto& m = *b.manager;

    m.folderSelected (b.bank);
    const auto rows = m.listModel.getNumRows();
    const auto start = b.fileAtRow (delta > 0 ? 0 : rows - 1);
    const auto end = b.fileAtRow (delta > 0 ? rows - 1 : 0);
    m.loadPreset (start);

    for (auto _ : state)
    {
        if (m.currentPresetFile == end)
        {
            state.PauseTiming();
            m.loadPreset (start);
            state.ResumeTiming();
        }

        m.buttonClicked (delta > 0 ? &m.nextButton : &m.previousButton);
    }

    if (m.currentPresetFile == start)
        state.SkipWithError ("the step loaded nothing");
}

void next (benchmark::State& state)
{
    step (state, 1);
}

void previous (benchmark::State& state)
{
    step (state, -1);
}

// Save As under the name of an existing preset: the name check finds it taken and the preset
// is written under the next numbered name, which is removed again untimed.
void saveAsTakenName (benchmark::State& state)
{
    auto& b = bankOf ((int) state.range (0));
    auto& m = *b.manager;
    const auto numbered = b.bank.getChildFile ("P1(2).Q482preset");

    m.folderSelected (b.bank);

    for (auto _ : state)
    {
        m.savePresetAs ("P1");

        state.PauseTiming();

        if (! numbered.deleteFile() || m.currentPresetFile != numbered)
            state.SkipWithError ("Save As did not write the numbered name");

        m.folderSelected (b.bank);
        state.ResumeTiming();
    }
}

// Rename onto the name of another preset of the folder: refused, nothing changes.
void renameToTakenName (benchmark::State& state)
{
    auto& b = bankOf ((int) state.range (0));
    auto& m = *b.manager;
    const auto source = b.fileAt (0);

    m.folderSelected (b.bank);

    for (auto _ : state)
    {
        m.pendingRename = source;
        m.renameSelected ("P1");
    }

    if (! source.existsAsFile())
        state.SkipWithError ("the rename went through");
}

const bool registered = [] {
    for (const auto count : { 100, 10000, 100000 })
    {
        // Wall-clock time: most of the cost is in the file system.
        const auto add = [count] (const char* name, void (*function) (benchmark::State&)) {
            return benchmark::RegisterBenchmark (name, function)->Arg (count)->Unit (benchmark::kMillisecond)->UseRealTime();
        };

        add ("presetFolder/select", selectFolder);
        add ("presetFolder/next", next);
        add ("presetFolder/previous", previous);
        // Each iteration lists the folder again untimed, so their number is kept small.
        add ("presetFolder/saveAsTakenName", saveAsTakenName)->Iterations (10);
        add ("presetFolder/renameToTakenName", renameToTakenName);
    }

    return true;
}();
} // namespace
