#include "BrowserFixture.h"
#include "common/Screenshots.h"

using testsupport::screenshotFolder;
using testsupport::writePng;

// The open browser as the window shows it: a favourite starred, a sub-folder selected, a row
// loaded. The picture goes to <build>/screenshots/preset-browser.png for a person to look at.
TEST_F (PresetBrowser, ScreenshotOfTheOpenBrowser)
{
    auto& p = presets();
    openBrowser();
    clickAt (listRowPoint (lead, true));
    clickAt (treeRowCentre (root.getChildFile ("Drums")));
    clickAt (listRowPoint (snare));
    testsupport::pumpMessages (100);

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    const auto folder = screenshotFolder();
    ASSERT_TRUE (folder.createDirectory().wasOk());
    ASSERT_TRUE (writePng (image, folder.getChildFile ("preset-browser.png")));

    // Everything the picture should show is on screen.
    for (auto* c : { static_cast<juce::Component*> (&p.tree), static_cast<juce::Component*> (&p.listBox),
                     static_cast<juce::Component*> (&p.newFolderButton), static_cast<juce::Component*> (&p.closeButton),
                     static_cast<juce::Component*> (&p.presetNameButton) })
        EXPECT_TRUE (c->isShowing());

    EXPECT_EQ (p.presetNameButton.getButtonText(), "Snare");
}
