#include "PanelTestSupport.h"
#include "common/Screenshots.h"

using paneltest::ProcessorFixture;
using paneltest::setParameter;

namespace
{
using testsupport::screenshotFolder;
using testsupport::writePng;

// True when the picture is more than one flat colour (something was drawn).
bool hasContent (const juce::Image& image)
{
    const auto first = image.getPixelAt (0, 0);

    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            if (image.getPixelAt (x, y) != first)
                return true;

    return false;
}
} // namespace

class EditorScreenshots : public ProcessorFixture {};

TEST_F (EditorScreenshots, RendersTheEditorAtBothScalesWithDefaultsAndWithSwitchesOn)
{
    const auto folder = screenshotFolder();
    ASSERT_TRUE (folder.createDirectory().wasOk());

    struct Shot { const char* suffix; bool switchesOn; bool about; };
    const Shot shots[] = { { "", false, false }, { "-switches", true, false }, { "-about", false, true } };

    for (const auto& size : { juce::Point<int> (1167, 332), juce::Point<int> (2334, 665) })
    {
        for (const auto& shot : shots)
        {
            processor = std::make_unique<PluginProcessor>();

            if (shot.switchesOn)
            {
                for (const auto* id : { "kv_q482_bypass_btn", "kv_q482_os_btn", "kv_q482_noise_btn", "kv_q482_lpfact_btn",
                                        "kv_q482_hpfact_btn", "kv_q482_250_btn", "kv_q482_1400_btn", "kv_q482_rand_btn",
                                        "kv_q482_ldelayact_btn", "kv_q482_sum_btn" })
                    setParameter (*processor, id, 1.0f);

                setParameter (*processor, "kv_q482_drive_sldr", 0.6f);
                setParameter (*processor, "kv_q482_1000hz_sldr", 0.75f);
                setParameter (*processor, "kv_q482_tilt_sldr", 40.0f);
                setParameter (*processor, "kv_q482_outgain_sldr", 6.0f);
                processor->slotBActive = true;
            }

            PluginEditor editor (*processor, paneltest::fixedEnvironment ({ 0, 0, 3840, 2160 }));
            editor.setSize (size.x, size.y);

            if (shot.about)
            {
                editor.handleSettingsMenuResult (1);
                editor.timerCallback (0);
            }

            const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
            ASSERT_EQ (image.getWidth(), size.x);
            ASSERT_EQ (image.getHeight(), size.y);
            EXPECT_TRUE (hasContent (image));

            const auto file = folder.getChildFile ("editor-" + juce::String (size.x) + "x" + juce::String (size.y)
                                                   + shot.suffix + ".png");
            EXPECT_TRUE (writePng (image, file)) << file.getFullPathName();
        }
    }
}
