#include "PanelTestSupport.h"
#include "core/ParameterIds.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using paneltest::ProcessorFixture;
using testsupport::dispatchOneMessage;
using testsupport::runPendingMessages;

namespace
{
// Ends the whole run when a scenario has not finished in time: threads stuck on each other's
// locks must fail the test instead of stalling the suite. Not a timing test: the limit is many
// times what the scenario needs, even under ThreadSanitizer.
class HangWatch
{
public:
    explicit HangWatch (const char* scenarioName) : scenario (scenarioName)
    {
        // clang-format off
        watcher = std::thread ([this]
        {
            // clang-format on
            std::unique_lock<std::mutex> lock (mutex);

            if (! finished.wait_for (lock, std::chrono::seconds (120), [this] { return done; }))
            {
                std::fprintf (stderr, "hang: %s did not finish; its threads wait on each other\n", scenario);
                std::abort();
            }
        });
    }

    ~HangWatch()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }

        finished.notify_one();
        watcher.join();
    }

private:
    const char* scenario;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watcher;
};

// A state chunk with one band-Q mode switch on (and, with RND, a stored table of the given Q).
juce::MemoryBlock chunkWithMode (const char* modeId, float storedQ = 3.0f)
{
    auto source = testsupport::makeProcessor();

    for (const auto* id : { ParameterIds::modeA, ParameterIds::modeB, ParameterIds::modeC, ParameterIds::modeRandom })
        testsupport::setParameter (*source, id, juce::String (id) == modeId ? 1.0f : 0.0f);

    for (int i = 0; i < numBandTableEntries; ++i)
        source->setStateValue ((double) storedQ, randomQEntryPrefix + juce::String (i), extraSection);

    juce::MemoryBlock chunk;
    source->getStateInformation (chunk);
    return chunk;
}

void restore (PluginProcessor& processor, const juce::MemoryBlock& chunk)
{
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
}

void runFor (int milliseconds, const std::function<void (int)>& step)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    for (int i = 0; juce::Time::getMillisecondCounter() < end; ++i)
        step (i);
}
} // namespace

class EditorConcurrency : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        gui = std::make_unique<PluginGUI> (*processor);
        gui->setSize (1167, 332);
    }

    void TearDown() override
    {
        runPendingMessages();
        gui.reset();
        ProcessorFixture::TearDown();
    }

    std::unique_ptr<PluginGUI> gui;
};

// A host that restores on its own thread while it sets RND on the message thread (its controller
// path): the RND switch reacts inside the parameter's notification, the restore notifies the
// parameters while it holds the state; neither may wait for the other.
TEST_F (EditorConcurrency, HostRestoreOffTheMessageThreadAndRndSetOnItFinish)
{
    const auto rndOn = chunkWithMode (ParameterIds::modeRandom);
    const auto aOn = chunkWithMode (ParameterIds::modeA);
    auto* rnd = processor->parameters.getParameter (ParameterIds::modeRandom);

    HangWatch watch ("a host restore against RND set on the message thread");
    std::atomic<bool> running { true };

    // clang-format off
    std::thread host ([&]
    {
        // clang-format on
        for (int i = 0; running.load(); ++i)
            restore (*processor, i % 2 == 0 ? rndOn : aOn);
    });

    // clang-format off
    runFor (1500, [&] (int i)
    {
        // clang-format on
        rnd->setValueNotifyingHost (i % 2 == 0 ? 1.0f : 0.0f);
        dispatchOneMessage();
    });

    running = false;
    host.join();
}

// Every thread a host and the editor bring at once: audio, two automation threads, a host copy
// and a host restore, and the message thread clicking RND, A/B, A/B copy and polarity and
// setting RND through the host's controller path. It finishes, the output stays finite, and
// under ThreadSanitizer it reports nothing.
TEST_F (EditorConcurrency, AudioAutomationHostStateAndPanelClicksRunTogether)
{
    const juce::MemoryBlock restored[] { chunkWithMode (ParameterIds::modeRandom, 2.5f), chunkWithMode (ParameterIds::modeRandom, 5.0f),
                                         chunkWithMode (ParameterIds::modeB) };
    processor->prepareToPlay (48000.0, 256);

    HangWatch watch ("audio, automation, host state threads and panel clicks");
    std::atomic<bool> running { true };
    std::atomic<int> nonFiniteBlocks { 0 };
    std::vector<std::thread> threads;

    // clang-format off
    threads.emplace_back ([&]
    {
        // clang-format on
        juce::AudioBuffer<float> block (2, 256);
        juce::MidiBuffer midi;
        juce::Random random (3);

        while (running.load())
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < block.getNumSamples(); ++i)
                    block.setSample (c, i, random.nextFloat() - 0.5f);

            processor->processBlock (block, midi);

            if (! testsupport::allFinite (block))
                ++nonFiniteBlocks;
        }
    });

    for (int seed : { 1, 2 })
    {
        // clang-format off
        threads.emplace_back ([&, seed]
        {
            // clang-format on
            const char* const ids[] { ParameterIds::modeA, ParameterIds::modeB, ParameterIds::modeC, ParameterIds::modeRandom,
                                      ParameterIds::bandGain1000, ParameterIds::oversampling, ParameterIds::polarityFlip };
            juce::Random random (seed);

            while (running.load())
                processor->parameters.getParameter (ids[random.nextInt (7)])->setValueNotifyingHost (random.nextBool() ? 1.0f : 0.0f);
        });
    }

    // clang-format off
    threads.emplace_back ([&]
    {
        // clang-format on
        for (int i = 0; running.load(); ++i)
            restore (*processor, restored[i % 3]);
    });

    // clang-format off
    threads.emplace_back ([&]
    {
        // clang-format on
        while (running.load())
        {
            juce::MemoryBlock copy;
            processor->getStateInformation (copy);
        }
    });

    juce::Button* const clicked[] { gui->findSwitch (ParameterIds::modeRandom), gui->abSwitch, gui->abCopyButton,
                                    gui->findSwitch (ParameterIds::polarityFlip) };
    auto* rnd = processor->parameters.getParameter (ParameterIds::modeRandom);

    // clang-format off
    runFor (2000, [&] (int i)
    {
        // clang-format on
        if (i % 5 < 4)
            clicked[i % 5]->triggerClick();
        else
            rnd->setValueNotifyingHost (rnd->getValue() > 0.5f ? 0.0f : 1.0f);

        for (int n = 0; n < 8 && dispatchOneMessage(); ++n)
        {
        }
    });

    running = false;

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (nonFiniteBlocks.load(), 0);
}
