#include <gtest/gtest.h>

#include "editor/ButtonLAF.h"
#include "editor/MSlider.h"
#include "editor/MToggleButton.h"

#include "common/Display.h"
#include "common/MessageLoop.h"
#include "core/ParameterIds.h"

namespace
{
struct PointCase
{
    int x, y;
    bool hits;
};

TEST (MSliderHitTest, KnobCircleOrValueStripInModeTwo)
{
    MSlider knob (ParameterIds::bandGain125);
    knob.setSize (100, 100);
    knob.hitTestMode = 2;
    knob.circleCentreX = 1.0f;
    knob.circleCentreY = 0.8f;
    knob.circleRadius = 1.0f;

    // Circle centre (50, 40), radius 50; strip from (10, 80) to (90, 100), open at right and bottom.
    // clang-format off
    const PointCase cases[] = {
        { 50, 0, true }, { 90, 40, true }, { 15, 95, true }, { 5, 95, false }, { 95, 5, false },
        { 10, 80, true }, { 89, 99, true }, { 100, 40, true }, { 0, 0, false }, { 99, 99, false },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (knob.hitTest (c.x, c.y), c.hits) << c.x << ", " << c.y;
}

TEST (MSliderHitTest, WholeBoundsInModeZero)
{
    MSlider knob ("knob");
    knob.setSize (100, 100);

    for (auto p : { juce::Point<int> (0, 0), { 99, 0 }, { 0, 99 }, { 99, 99 }, { 5, 95 } })
        EXPECT_TRUE (knob.hitTest (p.x, p.y));

    EXPECT_EQ (knob.getName(), "knob");
}

TEST (MToggleButtonHitTest, HitAreaInModeOne)
{
    MToggleButton button (ParameterIds::airOn);
    button.setSize (50, 50);
    button.hitTestMode = 1;
    const float area[] = { 0.2f, 0.2f, 0.6f, 0.6f };
    std::copy (std::begin (area), std::end (area), button.hitArea);

    const PointCase cases[] = { { 10, 10, true }, { 9, 25, false }, { 39, 39, true }, { 40, 25, false }, { 25, 40, false } };

    for (const auto& c : cases)
        EXPECT_EQ (button.hitTest (c.x, c.y), c.hits) << c.x << ", " << c.y;
}

TEST (MToggleButtonHitTest, WholeImageInModeZero)
{
    MToggleButton button;
    button.setSize (50, 50);

    for (auto p : { juce::Point<int> (0, 0), { 49, 49 }, { 0, 25 } })
        EXPECT_TRUE (button.hitTest (p.x, p.y));

    EXPECT_TRUE (button.getName().isEmpty());
}

// The hot zones of the band mutes (type 1) and Split SW (type 17): a press outside never
// reaches the switch, so no attachment or panel listener can act on it.
struct HotZoneCase
{
    int type;
    int width, height;
    int mode;
    int x, y;
    bool hits;
    // A real mouse press at (x, y) released here (needs a display); -1: no real click.
    int releaseX = -1, releaseY = -1;
    bool releaseClicks = false;
};

// clang-format off
class HotZone : public ::testing::TestWithParam<HotZoneCase> {};
// clang-format on

TEST_P (HotZone, DecidedByTheSwitchHitTest)
{
    const auto c = GetParam();
    LAFs::ButtonLAF look (c.type, 0, false);
    MToggleButton button ("switch");
    button.setSize (c.width, c.height);
    button.setLookAndFeel (&look);
    look.setImageGeometry ((float) c.width, (float) c.height, -1.0f, -1.0f, -1.0f, -1.0f);

    if (c.mode == 1)
    {
        button.hitTestMode = 1;
        const float area[] = { 0.2f, 0.2f, 0.6f, 0.6f };
        std::copy (std::begin (area), std::end (area), button.hitArea);
    }

    EXPECT_EQ (button.hitTest (c.x, c.y), c.hits);

    // What the toolkit does with it: the press goes to the switch or to the panel behind.
    juce::Component panel;
    panel.setSize (200, 200);
    panel.setVisible (true);
    panel.addAndMakeVisible (button);
    button.setTopLeftPosition (20, 20);
    EXPECT_EQ (panel.getComponentAt (20 + c.x, 20 + c.y) == &button, c.hits);

    // A real press and release through a window: the press point decides, so a press in the
    // zone released in the margin around it still toggles the switch.
    if (c.releaseX >= 0 && testsupport::hasDisplay())
    {
        testsupport::tolerateXErrors();
        panel.addToDesktop (0);
        auto* peer = panel.getPeer();
        ASSERT_NE (peer, nullptr);
        const bool before = button.getToggleState();
        const auto time = juce::Time::currentTimeMillis();
        const auto source = juce::MouseInputSource::InputSourceType::mouse;
        const juce::Point<float> press ((float) (20 + c.x), (float) (20 + c.y));
        const juce::Point<float> release ((float) (20 + c.releaseX), (float) (20 + c.releaseY));

        peer->handleMouseEvent (source, press, {}, juce::MouseInputSource::defaultPressure, 0.0f, time);
        peer->handleMouseEvent (source, press, juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure, 0.0f, time + 1);
        peer->handleMouseEvent (source, release, juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure, 0.0f, time + 20);
        peer->handleMouseEvent (source, release, {}, juce::MouseInputSource::defaultPressure, 0.0f, time + 30);
        testsupport::pumpMessages (20);

        EXPECT_EQ (button.getToggleState() != before, c.releaseClicks) << "real click";
        panel.removeFromDesktop();
    }

    button.setLookAndFeel (nullptr);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Switches, HotZone, ::testing::Values (
    HotZoneCase { 1, 46, 46, 1, 10, 23, false },    // inside the hit area (from 9.2), left of the zone (10.35)
    HotZoneCase { 1, 46, 46, 1, 11, 23, true },
    HotZoneCase { 1, 46, 46, 1, 35, 23, true },     // zone ends at 35.65
    HotZoneCase { 1, 46, 46, 1, 36, 23, false },
    HotZoneCase { 1, 46, 46, 1, 23, 10, false },
    HotZoneCase { 17, 42, 32, 0, 5, 16, false },    // left of the zone (8.4)
    HotZoneCase { 17, 42, 32, 0, 9, 16, true },
    HotZoneCase { 17, 42, 32, 0, 21, 7, false },    // above the zone (7.2)
                                                                 // clang-format on
                                                                 HotZoneCase { 17, 42, 32, 0, 21, 8, true },
                                                                 // Real clicks pressed in the zone: released in the margin, in the zone, off the switch.
                                                                 // clang-format off
    HotZoneCase { 17, 42, 32, 0, 21, 16, true, 3, 16, true },
    HotZoneCase { 17, 42, 32, 0, 21, 16, true, 21, 16, true },
    HotZoneCase { 17, 42, 32, 0, 21, 16, true, 60, 16, false },
    HotZoneCase { 10, 46, 46, 1, 10, 23, true },    // Air SW: only the hit area, no hot zone
                                                                 // clang-format on
                                                                 HotZoneCase { 2, 30, 19, 0, 0, 0, true })); // Bypass: the whole image
} // namespace
