/*
 * Pushes impulses, silence and marked samples through a two-channel delay line and checks when and
 * where they emerge. The expectations rest on one rule: a request keeps its fraction, but audio is
 * read at a whole-sample distance. Once prepared, the memory holds one second at the current rate,
 * and that bounds the longest delay.
 */
#include "dsp/ExactlyEqual.h"
#include "dsp/FractionalDelayLine.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Index of the first non-zero output after an impulse pushed through channel `channel`.
int impulseDelay (FractionalDelayLine& line, int channel, int maximum = 2000)
{
    // One-sample blocks make the call index equal to the delay. Older non-zero samples due for
    // output would be taken for the impulse, so the channel should be silent beforehand. -1 means
    // that nothing came out within the limit.
    juce::AudioBuffer<double> buffer (2, 1);

    for (int n = 0; n < maximum; ++n)
    {
        buffer.clear();
        buffer.setSample (channel, 0, n == 0 ? 1.0 : 0.0);
        line.process (buffer);

        if (! exactlyEqual (buffer.getSample (channel, 0), 0.0))
            return n;
    }

    return -1;
}

// Lets a delay ramp run on while zeros fill the memory, which readies the line for impulseDelay.
void runSilence (FractionalDelayLine& line, int samples)
{
    juce::AudioBuffer<double> buffer (2, samples);
    buffer.clear();
    line.process (buffer);
}
} // namespace

TEST (FractionalDelayLine, SizesAndClamps)
{
    FractionalDelayLine unprepared (0);
    EXPECT_EQ (unprepared.getTotalSize(), 4);

    FractionalDelayLine line (500);
    EXPECT_EQ (line.getTotalSize(), 501);
    line.prepare (dsp_test::spec (48000.0, 512, 2));
    EXPECT_EQ (line.getTotalSize(), 48000);

    // The longest delay is the memory less one sample, 48000 - 1 = 47999; negative requests become
    // 0.
    line.setDelay (1.0e9, 0);
    EXPECT_EQ (line.getDelay (0), 47999.0);
    line.setDelay (-3.0, 0);
    EXPECT_EQ (line.getDelay (0), 0.0);

    line.setDelay (10.7, 0);
    EXPECT_EQ (line.getDelay (0), 10.7);
    EXPECT_EQ (line.getTarget (0), 10.0);
    EXPECT_EQ (line.getDelay (1), 0.0);

    // Channel -1 addresses both channels, while 2, used below, is out of range and changes
    // neither.
    line.setDelay (7.0, -1);
    EXPECT_EQ (line.getDelay (0), 7.0);
    EXPECT_EQ (line.getDelay (1), 7.0);

    line.setDelay (3.0, 2);
    EXPECT_EQ (line.getDelay (0), 7.0);
    EXPECT_EQ (line.getDelay (1), 7.0);
}

TEST (FractionalDelayLine, ReadsWholeSamplesBack)
{
    struct Case
    {
        double delay;
        int expected;
    };

    for (auto c : { Case { 0.0, 0 }, Case { 1.0, 1 }, Case { 10.7, 10 }, Case { 480.0, 480 } })
    {
        FractionalDelayLine line (0);
        line.prepare (dsp_test::spec (48000.0, 512, 2));
        line.setDelay (c.delay, -1);
        EXPECT_EQ (impulseDelay (line, 0), c.expected) << c.delay;
        EXPECT_EQ (impulseDelay (line, 1), c.expected) << c.delay;
    }
}

TEST (FractionalDelayLine, EasedRampSettlesOneSampleShort)
{
    FractionalDelayLine line (44100);
    line.prepare (dsp_test::spec (48000.0, 512, 2));
    line.easing = true;

    // 1 ms at 48 kHz.
    line.setDelay (1.0 / 1000.0 * line.sampleRate, -1);
    runSilence (line, 4000);

    // The eased value stops between 47.95 and 48, and dropping its fraction then reads 47 samples
    // back.
    EXPECT_LT (line.getCurrent (0), 48.0);
    EXPECT_GT (line.getCurrent (0), 48.0 - 0.05);
    EXPECT_EQ (impulseDelay (line, 0), 47);

    // Downward to 47 ends just below the target (46.95 or 46.99999... depending on where the
    // ramp started) and reads 46.
    line.setDelay (47.0, -1);
    runSilence (line, 4000);
    EXPECT_LT (line.getCurrent (1), 47.0);
    EXPECT_GE (line.getCurrent (1), 46.95 - 1e-9);
    EXPECT_EQ (impulseDelay (line, 1), 46);
}

TEST (FractionalDelayLine, PreparationKeepsDelaysAndResumesWithoutRamp)
{
    FractionalDelayLine line (0);
    line.prepare (dsp_test::spec (48000.0, 512, 2));
    line.setDelay (100.0, -1);
    EXPECT_EQ (impulseDelay (line, 0), 100);

    line.easing = true;
    line.prepare (dsp_test::spec (48000.0, 512, 2));
    // prepare puts the current delay straight onto the kept one even with easing on; a ramp
    // starting from 0 would deliver the impulse at another time.
    EXPECT_EQ (line.getCurrent (0), 100.0);
    EXPECT_EQ (impulseDelay (line, 0), 100);
}

TEST (FractionalDelayLine, ChannelOffAndFurtherChannelsAreUntouched)
{
    FractionalDelayLine line (0);
    line.prepare (dsp_test::spec (48000.0, 512, 2));
    line.setDelay (5.0, -1);
    line.channelOff[1] = true;

    juce::AudioBuffer<double> buffer (3, 64);
    // The values mark channel and position: 1 to 64, 101 to 164 and 201 to 264, so a shift or a
    // channel mix-up shows.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 64; ++i)
            buffer.setSample (c, i, 1.0 + i + 100 * c);

    juce::AudioBuffer<double> original (buffer);
    line.process (buffer);

    for (int i = 0; i < 64; ++i)
    {
        // The fresh memory supplies five zeros, then output 5 is input 0.
        EXPECT_EQ (buffer.getSample (0, i), i < 5 ? 0.0 : original.getSample (0, i - 5));
        EXPECT_EQ (buffer.getSample (1, i), original.getSample (1, i));
        EXPECT_EQ (buffer.getSample (2, i), original.getSample (2, i));
    }

    // Channel 1 stood still: switched on again it plays from an empty memory.
    line.channelOff[1] = false;
    EXPECT_EQ (impulseDelay (line, 1), 5);
}

TEST (FractionalDelayLine, MonoLineNeverTouchesChannelOne)
{
    FractionalDelayLine line (0);
    line.prepare (dsp_test::spec (48000.0, 512, 1));
    line.setDelay (3.0, -1);

    juce::AudioBuffer<double> stereo (2, 16);
    stereo.clear();
    stereo.setSample (1, 0, 0.5);
    line.process (stereo);
    EXPECT_EQ (stereo.getSample (1, 0), 0.5);

    // A channel the line was not prepared for can still be pushed to and popped from; it yields 0.
    line.pushSample (1, 1.0);
    EXPECT_EQ (line.popSample (1), 0.0);
}

TEST (FractionalDelayLine, NonPositiveRateKeepsTheLastRate)
{
    FractionalDelayLine line (0);
    // Neither 0 nor a negative rate replaces the initial 44100, and the memory still gets its one
    // second.
    line.prepare (dsp_test::spec (0.0, 512, 2));
    EXPECT_EQ (line.getTotalSize(), 44100);
    line.prepare (dsp_test::spec (-48000.0, 512, 2));
    EXPECT_EQ (line.getTotalSize(), 44100);
    EXPECT_EQ (line.sampleRate, 44100.0);
}

TEST (FractionalDelayLine, LowerRateAfterLongDelayReadsInsideMemory)
{
    FractionalDelayLine line (0);
    line.prepare (dsp_test::spec (96000.0, 512, 2));
    line.setDelay (90000.0, -1);
    line.prepare (dsp_test::spec (8000.0, 512, 2));

    // The kept request is longer than the new memory: reads stay inside it.
    juce::AudioBuffer<double> buffer (2, 20000);
    buffer.clear();
    line.process (buffer);
    EXPECT_EQ (line.getDelayInt (0), 7999);
}
