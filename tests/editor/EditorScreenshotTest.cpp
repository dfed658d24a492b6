/*
 * Renders the plugin editor off screen at two sizes, each in three states, and writes every
 * picture to a PNG. Each picture starts from a fresh processor: parameters are set first, the
 * editor is built and sized, the About panel is opened if wanted, and then the snapshot is taken.
 * The checks cover the picture's size, that it is not one flat colour and that the file was
 * written.
 */
#include "PanelTestSupport.h"
#include "common/Screenshots.h"
#include "core/ParameterIds.h"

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

    // Samples every seventh pixel both ways against the top left corner, so a detail smaller than
    // this grid can be missed.
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            if (image.getPixelAt (x, y) != first)
                return true;

    return false;
}
} // namespace

// clang-format off
class EditorScreenshots : public ProcessorFixture {};
// clang-format on

TEST_F (EditorScreenshots, RendersTheEditorAtBothScalesWithDefaultsAndWithSwitchesOn)
{
    const auto folder = screenshotFolder();
    ASSERT_TRUE (folder.createDirectory().wasOk());

    struct Shot
    {
        const char* suffix;
        bool switchesOn;
        bool about;
    };
    const Shot shots[] = { { "", false, false }, { "-switches", true, false }, { "-about", false, true } };

    // The base height is 332.5, cut to 332; doubled it is a whole 665.
    for (const auto& size : { juce::Point<int> (1167, 332), juce::Point<int> (2334, 665) })
    {
        for (const auto& shot : shots)
        {
            // The previous pass's editor is already destroyed, so nothing still refers to the
            // processor replaced here.
            processor = std::make_unique<PluginProcessor>();

            if (shot.switchesOn)
            {
                for (const auto* id : { ParameterIds::bypass, ParameterIds::oversampling, ParameterIds::floorNoise, ParameterIds::airOn,
                                        ParameterIds::depthOn, ParameterIds::bandMute250, ParameterIds::bandMute1400, ParameterIds::modeRandom,
                                        ParameterIds::timeLOn, ParameterIds::parDelta })
                    setParameter (*processor, id, 1.0f);

                setParameter (*processor, ParameterIds::density, 0.6f);
                setParameter (*processor, ParameterIds::bandGain1000, 0.75f);
                setParameter (*processor, ParameterIds::focus, 40.0f);
                setParameter (*processor, ParameterIds::deltaVol, 6.0f);
                processor->slotBActive = true;
            }

            PluginEditor editor (*processor, paneltest::fixedEnvironment ({ 0, 0, 3840, 2160 }));
            editor.setSize (size.x, size.y);

            if (shot.about)
            {
                // The menu result only requests the panel; the tick shows it, called by hand
                // because no messages are pumped here.
                editor.handleSettingsMenuResult (1);
                editor.timerCallback (PluginEditor::pollTimerId);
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
