/*
 * Checks the about panel's text, its starting values and its painted pixels, with a newly built
 * processor and panel for each test. The text test sets the processor's host fields and then asks
 * the panel for its text. The painting test renders the panel at two sizes into an image and
 * probes single pixels.
 */
#include <gtest/gtest.h>

#include "core/PluginProcessor.h"
#include "editor/VersionWindowGui.h"
#include "LooksTestSupport.h"
#include "common/TemporaryHome.h"

#include <cstdlib>

namespace
{
// The processor writes its "Default" preset under the documents folder: keep it in a scratch home.
struct ScratchHome
{
    ScratchHome()
    {
        folder.createDirectory();
        // Copied before HOME is overwritten, because the pointer getenv returns need not survive a
        // change to the environment.
        if (const auto* home = std::getenv ("HOME"))
            previous = home;
        testsupport::setEnvironmentVariable ("HOME", folder.getFullPathName().toRawUTF8());
    }

    ~ScratchHome()
    {
        testsupport::setEnvironmentVariable ("HOME", previous.toRawUTF8());
        folder.deleteRecursively();
    }

    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("q482-looks-home-", {}) };
    juce::String previous;
};

struct AboutPanel : public ::testing::Test
{
    // Has to stay the first member: members are built top down and destroyed bottom up, so HOME is
    // redirected before the processor is constructed and restored after it is destroyed.
    ScratchHome home;
    PluginProcessor processor;
    VersionWindowGui panel { processor };
};

TEST_F (AboutPanel, TextComesFromTheProcessorsHostInfo)
{
    processor.hostWrapperType = "AAX";
    processor.operatingSystemName = "Windows 11";
    EXPECT_TRUE (panel.getText().endsWith ("\n\nAAX plug-in for Windows"));

    EXPECT_EQ (panel.showRequested, 0);
    EXPECT_EQ (panel.appliedState, -1);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (500, 250));
    EXPECT_EQ (panel.logoImage.getBounds(), juce::Rectangle<int> (512, 512));
}

TEST_F (AboutPanel, LogoSquareAndTextAreaScaleWithThePanel)
{
    // A flat frame of red 200 stands out from the black veil, so the red value alone tells logo
    // from background.
    panel.logoImage = looks_test::solidFrame (200, 4, 4);

    struct Case
    {
        int w, h;
        juce::Rectangle<int> logo;
    };
    // 700 x 265: side 210 centred on (140, 132.5); 500 x 250: side 150 at (25, 50).
    for (const auto& c : { Case { 700, 265, { 35, 28, 210, 210 } }, Case { 500, 250, { 25, 50, 150, 150 } } })
    {
        panel.setSize (c.w, c.h);
        const auto image = looks_test::paintOf (panel);
        auto isLogo = [&] (int x, int y) { return image.getPixelAt (x, y).getRed() == 200; };

        // At 700 x 265 the probes inside are (36, 29) and (243, 236), those outside (33, 133) and
        // (246, 133).
        EXPECT_TRUE (isLogo (c.logo.getX() + 1, c.logo.getY() + 1)) << c.w;
        EXPECT_TRUE (isLogo (c.logo.getRight() - 2, c.logo.getBottom() - 2)) << c.w;
        EXPECT_FALSE (isLogo (c.logo.getX() - 2, c.logo.getCentreY())) << c.w;
        EXPECT_FALSE (isLogo (c.logo.getRight() + 1, c.logo.getCentreY())) << c.w;

        // The veil: black at opacity 0.8, with rounded corners left clear.
        EXPECT_EQ (image.getPixelAt (c.w / 2, 2).getAlpha(), 204) << c.w;
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << c.w;
    }
}
} // namespace
