/*
 * Checks how the preset paths are derived from a documents folder and how a file is judged against
 * them. The folder functions form a chain: a documents folder gives the presets folder, which in
 * turn gives the favourites folder and the default preset file. The overloads without a folder
 * argument must agree with that chain when it starts at the platform's common documents folder.
 * The classification cases work on paths alone and create none of the files they name.
 */
#include "TestSupport.h"
#include "core/PresetPaths.h"
#include "platform/SpecialFolders.h"

TEST (PresetPaths, FoldersLieBelowTheDocumentsFolderAndAreNotCreated)
{
    const auto documents = testsupport::makeUniqueTemporaryFolder ("q482-documents-");
    const auto presets = PresetPaths::presetsFolderIn (documents);

    EXPECT_EQ (presets, documents.getChildFile ("Vantorel").getChildFile ("Q482 Zentha").getChildFile ("Presets"));
    EXPECT_EQ (PresetPaths::favouritesFolderIn (presets), presets.getChildFile ("FAV"));
    EXPECT_EQ (PresetPaths::defaultPresetIn (presets), presets.getChildFile ("Default.Q482preset"));
    // Even the first level, Vantorel, would count as an entry here, so 0 shows that composing the
    // paths wrote nothing. The count has to come before the folder is deleted.
    EXPECT_EQ (documents.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    documents.deleteRecursively();

    EXPECT_EQ (PresetPaths::presetsFolder(), PresetPaths::presetsFolderIn (platform::getCommonDocumentsFolder()));
    EXPECT_EQ (PresetPaths::favouritesFolder(), PresetPaths::presetsFolder().getChildFile ("FAV"));
#if JUCE_LINUX
    EXPECT_EQ (PresetPaths::presetsFolder(), ScratchHomeEnvironment::presetsFolder());
#endif
}

// Composed against an empty base the folders would start at the file-system root.
TEST (PresetPaths, AnUnknownDocumentsFolderGivesNoFolderAtAll)
{
    const auto presets = PresetPaths::presetsFolderIn (juce::File());

    EXPECT_TRUE (presets.getFullPathName().isEmpty());
    EXPECT_TRUE (PresetPaths::favouritesFolderIn (presets).getFullPathName().isEmpty());
    EXPECT_TRUE (PresetPaths::defaultPresetIn (presets).getFullPathName().isEmpty());
    // The file name is the right one, so the empty presets folder alone has to make the answer
    // false. Taking that folder for the working directory would match this file.
    EXPECT_FALSE (PresetPaths::isDefaultPreset (juce::File::getCurrentWorkingDirectory().getChildFile ("Default.Q482preset"), presets));
}

TEST (PresetPaths, WhichFilesArePresetsAndWhichIsTheDefault)
{
    const auto presets = PresetPaths::presetsFolder();
    // Resolves to Vantorel/Desktop, beside the Q482 Zentha folder, so a correctly named file there
    // still lies outside the presets folder.
    const auto elsewhere = presets.getParentDirectory().getSiblingFile ("Desktop");

    struct Case
    {
        juce::File file;
        // Each flag is stricter than the one before: a preset needs the extension in any mix of
        // upper and lower case, the default name also needs the whole stem Default, and the
        // default itself must lie directly in the presets folder. Sub/Default.Q482preset therefore
        // gives true, true, false.
        bool isPreset, hasDefaultName, isDefault;
    };

    // clang-format off
    const Case cases[] {
        { presets.getChildFile ("Default.Q482preset"),          true,  true,  true },
        { presets.getChildFile ("default.q482PRESET"),          true,  true,  true },
        { presets.getChildFile ("DEFAULT.Q482preset"),          true,  true,  true },
        { presets.getChildFile ("Sub/Default.Q482preset"),      true,  true,  false },
        { elsewhere.getChildFile ("Default.Q482preset"),        true,  true,  false },
        { presets.getChildFile ("Default"),                     false, false, false },
        { presets.getChildFile ("Default.txt"),                 false, false, false },
        { presets.getChildFile ("Default.Q482preset.bak"),      false, false, false },
        { presets.getChildFile ("Defaults.Q482preset"),         true,  false, false },
        { presets.getChildFile ("My Default.Q482preset"),       true,  false, false },
        { presets.getChildFile ("Warm.Q482preset"),             true,  false, false },
        { presets.getChildFile ("._Default.Q482preset"),        true,  false, false },
        { presets.getChildFile ("Warm.q482preset"),             true,  false, false },
        { presets.getChildFile ("Warm.Q482"),                   false, false, false },
        { juce::File(),                                         false, false, false },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFullPathName());
        EXPECT_EQ (PresetPaths::isPresetFile (c.file), c.isPreset);
        EXPECT_EQ (PresetPaths::hasDefaultPresetName (c.file), c.hasDefaultName);
        EXPECT_EQ (PresetPaths::isDefaultPreset (c.file, presets), c.isDefault);
        // The one-argument form must agree with the line above because presets came from
        // presetsFolder().
        EXPECT_EQ (PresetPaths::isDefaultPreset (c.file), c.isDefault);
    }
}
