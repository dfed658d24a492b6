/*
 * Drives the row behaviour of MListBoxModel and MListBox with made-up mouse events, key presses
 * and off-screen images, without a window. ListRowTest wires a model to a box and records its
 * three callbacks in vectors, so a test can tell a favourite toggle from a load by which vector
 * grew. Clicks depend on where the event lies relative to the row, so the helpers work in list box
 * coordinates. Drag descriptions are read back as paths and also offered to a tree item, which
 * decides whether to take them.
 */
#include <gtest/gtest.h>

#include "editor/EmbeddedResources.h"
#include "platform/FontFallback.h"
#include "presets/MListBox.h"
#include "presets/MListBoxModel.h"
#include "presets/MTreeViewItem.h"
#include "PresetFolderFixture.h"

#include <vector>

namespace
{
// A list box showing a folder of three presets, with 40-pixel rows (pad 5, star side 30).
class ListRowTest : public ::testing::Test
{
protected:
    ListRowTest()
    {
        defaultPreset = presets.add ("Default.Q482preset");
        lead = presets.add ("Lead.Q482preset");
        pad = presets.add ("Pad.Q482preset");

        // The rows the tests below rely on are 0 Default, 1 Lead and 2 Pad.
        model.setFolder (presets.root);
        box.setModel (&model);
        box.setRowHeight (40);
        box.setBounds (0, 0, 300, 200);
        // The link back from the model to the box. Without it a click has no effect, as the test
        // that sets it to null shows.
        model.listBox = &box;

        model.onRowClicked = [this] (const juce::File& f) { clicked.push_back (f); };
        model.onRowDoubleClicked = [this] (const juce::File& f) { doubleClicked.push_back (f); };
        model.onFavouriteToggled = [this] (const juce::File& f) { toggled.push_back (f); };
    }

    ~ListRowTest() override
    {
        // Members are destroyed in reverse order, so the model is still alive here and for the
        // box's own destructor.
        box.setModel (nullptr);
    }

    // A mouse event at a position inside the list box, as a row component would pass it on.
    juce::MouseEvent eventAt (float x, float y)
    {
        const juce::Point<float> position (x, y);
        const auto now = juce::Time::getCurrentTime();
        // The box is both the event component and the originator, so the position is relative to
        // the box and not to a row. The closing values stand for a single click without a drag.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {},
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &box, &box, now, position, now, 1, false);
    }

    // dx and dy count from the row's top left corner: row 2 with dy 10 gives y = 2 * 40 + 10 = 90.
    // This holds only while the list is not scrolled.
    void clickRow (int row, float dx, float dy)
    {
        model.listBoxItemClicked (row, eventAt (dx, (float) (row * box.getRowHeight()) + dy));
    }

    juce::ScopedJuceInitialiser_GUI gui;
    PresetFolderFixture presets;
    juce::File defaultPreset, lead, pad;
    MListBoxModel model;
    MListBox box;
    std::vector<juce::File> clicked, doubleClicked, toggled;
};

// Yields an empty array when the description is void or has no "paths" array, because getArray
// then returns null.
juce::StringArray pathsOf (const juce::var& description)
{
    juce::StringArray paths;

    if (auto* list = description.getProperty ("paths", {}).getArray())
        for (const auto& path : *list)
            paths.add (path.toString());

    return paths;
}
} // namespace

TEST (StarSquare, FollowsTheRowHeight)
{
    struct Case
    {
        int height, pad, side;
    };
    // The values fit a pad of an eighth of the height, rounded down and at least 2, and a side of
    // the height less two pads, at least 14. Height 100 gives 12 and 100 - 24 = 76. Height 16
    // gives 2 and 12, which is raised to 14. At heights 8 and 1 both minimums apply, so the star
    // is larger than the row.
    const Case cases[] = { { 16, 2, 14 }, { 40, 5, 30 }, { 8, 2, 14 }, { 1, 2, 14 }, { 100, 12, 76 } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (MListBoxModel::starPadding (c.height), c.pad) << c.height;
        EXPECT_EQ (MListBoxModel::starSide (c.height), c.side) << c.height;
    }
}

TEST_F (ListRowTest, AClickOnTheStarTogglesTheFavouriteWithoutLoading)
{
    // The star covers 5 up to but not including 35 in both directions. This click hits its first
    // corner, and the one at 34.9 falls just inside the opposite corner and takes the favourite
    // away again.
    clickRow (1, 5.0f, 5.0f);
    EXPECT_TRUE (model.isFavourite (lead.getFullPathName()));
    ASSERT_EQ (toggled.size(), 1u);
    EXPECT_EQ (toggled[0], lead);
    EXPECT_TRUE (clicked.empty());

    clickRow (1, 34.9f, 34.9f);
    EXPECT_FALSE (model.isFavourite (lead.getFullPathName()));
    EXPECT_EQ (toggled.size(), 2u);
    EXPECT_TRUE (clicked.empty());
}

TEST_F (ListRowTest, AClickBesideTheStarLoadsAndSelects)
{
    struct Case
    {
        float dx, dy;
    };
    // The first four points miss the star by a little on its right, bottom, left and top side in
    // turn; the last lies far out in the row.
    const Case outside[] = { { 35.0f, 10.0f }, { 10.0f, 35.0f }, { 4.9f, 10.0f }, { 10.0f, 4.0f }, { 200.0f, 20.0f } };

    for (const auto& c : outside)
    {
        clicked.clear();
        // Clears the selection of the round before, so that the check below can pass only through
        // this click.
        box.deselectAllRows();
        clickRow (2, c.dx, c.dy);
        ASSERT_EQ (clicked.size(), 1u) << c.dx << ", " << c.dy;
        EXPECT_EQ (clicked[0], pad);
        EXPECT_TRUE (box.isRowSelected (2));
    }

    EXPECT_TRUE (toggled.empty());
    EXPECT_TRUE (model.favourites.isEmpty());
}

TEST_F (ListRowTest, StarHitsFollowTheScrollPosition)
{
    // Three rows of 40 pixels fit into the 200-pixel box and could not scroll. With ten more the
    // content is 13 * 40 = 520 pixels high, which leaves room to move by 80.
    for (int i = 0; i < 10; ++i)
        presets.add ("Z" + juce::String (i) + ".Q482preset");

    model.setFolder (presets.root);
    // The box has to learn the new row count first, or the viewport would have no longer content
    // to scroll.
    box.updateContent();
    box.getViewport()->setViewPosition (0, 80);

    // Row 4 now starts 80 pixels higher on screen.
    model.listBoxItemClicked (4, eventAt (10.0f, 4 * 40.0f - 80.0f + 10.0f));
    // Row 4 is Z1, after Default, Lead, Pad and Z0. The event lies at y = 160 - 80 + 10 = 90,
    // which in an unscrolled list would belong to row 2, so the hit test has to take the scroll
    // offset into account.
    EXPECT_TRUE (model.isFavourite (model.getFile (4).getFullPathName()));
    EXPECT_TRUE (clicked.empty());
}

TEST_F (ListRowTest, StarClicksUseExactTextAndRemoveEveryCaseForm)
{
    const auto path = lead.getFullPathName();
    // Stored in a different case, this entry does not count as the row's favourite, so the first
    // click adds the exact path beside it and the size becomes 2.
    model.favourites.add (path.toUpperCase());
    EXPECT_FALSE (model.isFavourite (path)) << "another letter case shows the white star";

    clickRow (1, 10.0f, 10.0f);
    EXPECT_EQ (model.favourites.size(), 2);
    EXPECT_TRUE (model.isFavourite (path));

    // Now three spellings are stored, the exact one among them. The click therefore removes, and
    // it must take the other spellings along.
    model.favourites.add (path.toLowerCase());
    clickRow (1, 10.0f, 10.0f);
    EXPECT_TRUE (model.favourites.isEmpty());
}

TEST_F (ListRowTest, ClicksOutsideTheRowsOrWithoutAListBoxDoNothing)
{
    // Rows 0 to 2 exist, so this is the first index past the end. The x values of 10 and 50 aim at
    // the star and beside it, which covers both the toggle and the load path.
    clickRow (3, 10.0f, 10.0f);
    clickRow (-1, 50.0f, 10.0f);
    model.listBox = nullptr;
    clickRow (1, 50.0f, 10.0f);
    clickRow (1, 10.0f, 10.0f);

    EXPECT_TRUE (clicked.empty());
    EXPECT_TRUE (toggled.empty());
    EXPECT_TRUE (model.favourites.isEmpty());
}

TEST_F (ListRowTest, DoubleClickLoadsAnywhereOnAValidRow)
{
    // x = 10 lies on the star and still counts as a double click on the row, unlike a single click
    // there.
    model.listBoxItemDoubleClicked (0, eventAt (10.0f, 10.0f));
    model.listBoxItemDoubleClicked (2, eventAt (250.0f, 90.0f));
    model.listBoxItemDoubleClicked (3, eventAt (10.0f, 130.0f));
    model.listBoxItemDoubleClicked (-1, eventAt (10.0f, 10.0f));

    ASSERT_EQ (doubleClicked.size(), 2u);
    EXPECT_EQ (doubleClicked[0], defaultPreset);
    EXPECT_EQ (doubleClicked[1], pad);
    EXPECT_TRUE (model.favourites.isEmpty()) << "a double click on the star does not toggle by itself";

    model.onRowDoubleClicked = nullptr;
    // Calling an empty std::function throws, so the model has to test the callback before it uses
    // it.
    model.listBoxItemDoubleClicked (1, eventAt (10.0f, 50.0f));
}

TEST_F (ListRowTest, DragDescriptionsOfRows)
{
    juce::SparseSet<int> rows;
    // Range ends are exclusive: {2, 3} is row 2 alone. The rows are added in reverse, but a
    // SparseSet keeps its ranges sorted, so the paths come out as Lead, then Pad.
    rows.addRange ({ 2, 3 });
    rows.addRange ({ 1, 2 });
    const auto description = model.getDragSourceDescription (rows);
    ASSERT_TRUE (description.isObject());
    EXPECT_EQ (description.getProperty ("kind", {}).toString(), "files");
    EXPECT_EQ (pathsOf (description), juce::StringArray (lead.getFullPathName(), pad.getFullPathName()));

    // The Default row starts a drag; the folders of the tree refuse to take it.
    juce::SparseSet<int> defaultRow;
    defaultRow.addRange ({ 0, 1 });
    EXPECT_EQ (pathsOf (model.getDragSourceDescription (defaultRow)), juce::StringArray (defaultPreset.getFullPathName()));

    juce::SparseSet<int> beyond;
    // Covers rows 2 to 5, of which only row 2 exists. Rows past the end are skipped and do not
    // spoil the drag.
    beyond.addRange ({ 2, 6 });
    EXPECT_EQ (pathsOf (model.getDragSourceDescription (beyond)), juce::StringArray (pad.getFullPathName()));

    juce::SparseSet<int> onlyBeyond;
    onlyBeyond.addRange ({ 3, 5 });
    // A void description tells the JUCE list box not to start a drag, so a selection without a
    // usable row must not return an object with an empty list.
    EXPECT_TRUE (model.getDragSourceDescription (onlyBeyond).isVoid());
    EXPECT_TRUE (model.getDragSourceDescription ({}).isVoid());
}

TEST_F (ListRowTest, FolderItemsTakePresetRowsButNeverTheDefaultRow)
{
    MTreeViewItem target (presets.addFolder ("Drums"), {});
    // clang-format off
    const auto describe = [this] (int row)
    {
        // clang-format on
        juce::SparseSet<int> rows;
        rows.addRange ({ row, row + 1 });
        return juce::DragAndDropTarget::SourceDetails (model.getDragSourceDescription (rows), &box, {});
    };

    EXPECT_TRUE (target.isInterestedInDragSource (describe (1)));
    EXPECT_FALSE (target.isInterestedInDragSource (describe (0)));

    juce::SparseSet<int> defaultAndLead;
    // Rows 0 and 1 together. One Default among the dragged files is enough for the folder to
    // refuse the whole set, including Lead.
    defaultAndLead.addRange ({ 0, 2 });
    EXPECT_FALSE (target.isInterestedInDragSource ({ model.getDragSourceDescription (defaultAndLead), &box, {} }));
}

TEST_F (ListRowTest, RowsWithoutThePresetExtensionCannotBeDragged)
{
    // Added straight to model.files because setFolder would filter it out. It becomes row 3, and
    // the range below covers rows 1 to 3: one wrong file cancels the drag even though Lead and Pad
    // are valid.
    model.files.add (presets.add ("notes.txt"));
    juce::SparseSet<int> rows;
    rows.addRange ({ 1, 4 });
    EXPECT_TRUE (model.getDragSourceDescription (rows).isVoid());
}

TEST_F (ListRowTest, TheListConsumesEveryKey)
{
    // No callback is set at this point, and the key must still count as used.
    EXPECT_TRUE (box.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));

    std::vector<juce::KeyPress> seen;
    // Returns false on purpose: the box reports the key as consumed whatever the callback answers.
    box.keyPressedCallback = [&seen] (const juce::KeyPress& key) { seen.push_back (key); return false; };
    // With row 0 selected, the toolkit's own handling of the down key would move on to row 1,
    // which the last check would notice.
    box.selectRow (0);

    EXPECT_TRUE (box.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_TRUE (box.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0)));
    ASSERT_EQ (seen.size(), 2u);
    EXPECT_EQ (seen[0], juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_TRUE (box.isRowSelected (0)) << "the toolkit's own navigation must not run";
}

TEST_F (ListRowTest, PaintsTheSelectionAndTheBackground)
{
    juce::Image row (juce::Image::ARGB, 200, 40, true);
    {
        // The inner scope ends the drawing before the pixels are read.
        juce::Graphics g (row);
        model.paintListBoxItem (1, g, 200, 40, true);
    }
    // The bottom right corner lies clear of the star and the short name, so it shows the plain
    // selection colour.
    EXPECT_EQ (row.getPixelAt (199, 39), juce::Colour (0xFF555555));

    juce::Image empty (juce::Image::ARGB, 200, 40, true);
    {
        juce::Graphics g (empty);
        // Row 7 does not exist, and the image must stay fully transparent.
        model.paintListBoxItem (7, g, 200, 40, false);
    }
    EXPECT_EQ (empty.getPixelAt (10, 10).getAlpha(), 0);

    // With the manager's translucent list colour the toolkit paints no background of its own.
    box.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xE6000000));
    const auto snapshot = box.createComponentSnapshot (box.getLocalBounds());
    // The three rows end at y = 120, so this point shows the bare list background.
    const auto background = snapshot.getPixelAt (150, 190);
    EXPECT_EQ (background.getAlpha(), 255);
    EXPECT_EQ (background.getRed(), background.getBlue());
    // 0x55 is 85 and 85 * 76 / 255 is 25 in whole numbers, so 24 to 26 pass. Another layer of
    // black at alpha 0xE6 (230) would leave about 25 * 25 / 255, roughly 2, and fail.
    EXPECT_NEAR (background.getRed(), 0x55 * 76 / 255, 1);

    // The outline shows on the top, left and bottom edges; the right edge beside the tree stays open.
    EXPECT_GT (snapshot.getPixelAt (0, 190).getRed(), background.getRed() + 40);
    EXPECT_GT (snapshot.getPixelAt (150, 199).getRed(), background.getRed() + 40);
    EXPECT_EQ (snapshot.getPixelAt (299, 190), background);
}

// A name in a script the embedded typeface lacks draws in an installed font that has it; names
// the embedded typeface covers keep it. Without a fallback each such character drew the same box.
TEST_F (ListRowTest, NamesTheEmbeddedTypefaceLacksDrawInAnInstalledFontThatHasThem)
{
    auto& look = juce::LookAndFeel::getDefaultLookAndFeel();
    look.setDefaultSansSerifTypeface (EmbeddedResources::createDefaultTypeface());

    // A hex escape takes every hex digit after it, so each escape ends its literal piece.
    const juce::String accented = juce::CharPointer_UTF8 ("\xc3\x9c" "n" "\xc3\xaf" "c" "\xc3\xb6" "d" "\xc3\xa9" " " "\xce\xa9");
    // Five of the characters take two bytes, so the literal has 14 bytes. A length of 9 and the
    // two code points below prove that it was read as UTF-8 and not byte by byte.
    ASSERT_EQ (accented.length(), 9);
    ASSERT_EQ (accented[2], (juce::juce_wchar) 0xef);
    ASSERT_EQ (accented[4], (juce::juce_wchar) 0xf6);

    EXPECT_TRUE (EmbeddedResources::defaultTypefaceCovers ("Bass (1) - 12%"));
    EXPECT_TRUE (EmbeddedResources::defaultTypefaceCovers (accented));
    EXPECT_FALSE (EmbeddedResources::defaultTypefaceCovers (juce::CharPointer_UTF8 ("\xe3\x83\x99\xe3\x83\xbc\xe3\x82\xb9")));
    // Equal typeface names mean that covered text stays with the embedded font and does not go to
    // the fallback.
    EXPECT_EQ (EmbeddedResources::makeFontFor ("Lead", 20.0f).getTypefaceName(), EmbeddedResources::makeFont (20.0f).getTypefaceName());
    EXPECT_EQ (EmbeddedResources::makeFontFor (accented, 20.0f).getTypefaceName(), EmbeddedResources::makeFont (20.0f).getTypefaceName());

    const juce::String japanese[] = { juce::CharPointer_UTF8 ("\xe3\x83\x99"), juce::CharPointer_UTF8 ("\xe3\x82\xb9"),
                                      juce::CharPointer_UTF8 ("\xe9\x9f\xb3") };

    // One family has to cover the three characters together. The result depends on the fonts of
    // the machine, so their absence skips the test and does not fail it.
    if (platform::findFontFamilyCovering (japanese[0] + japanese[1] + japanese[2]).isEmpty())
        GTEST_SKIP() << "no installed font has these glyphs";

    std::vector<juce::Image> rows;
    // Filled by hand instead of through setFolder, so that row i holds japanese[i] whatever the
    // sort order would be.
    model.files.clear();

    for (const auto& name : japanese)
        model.files.add (presets.add (name + ".Q482preset"));

    for (int i = 0; i < 3; ++i)
    {
        juce::Image row (juce::Image::ARGB, 200, 40, true);
        juce::Graphics g (row);
        model.paintListBoxItem (i, g, 200, 40, false);
        rows.push_back (row);
    }

    auto samePixels = [] (const juce::Image& a, const juce::Image& b) {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    };

    // The three rows are painted with the same size and state, and none is a favourite, so a
    // differing pixel has to come from the name.
    EXPECT_FALSE (samePixels (rows[0], rows[1])) << "two different characters drew alike";
    EXPECT_FALSE (samePixels (rows[1], rows[2])) << "two different characters drew alike";
    look.setDefaultSansSerifTypeface (nullptr);
}
