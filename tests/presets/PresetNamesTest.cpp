#include <gtest/gtest.h>

#include "presets/PresetNames.h"

namespace
{
struct NameCase
{
    const char* typed;
    juce::String legal;
};

juce::String withCharacter (const char* before, juce::juce_wchar c, const char* after)
{
    return juce::String (before) + juce::String::charToString (c) + juce::String (after);
}
} // namespace

TEST (LegalPresetName, CleansTypedNames)
{
    const NameCase cases[] = {
        { "  My Preset. ", "My Preset" },
        { "a/b:c", "abc" },
        { "Lead.old", "Lead.old" }, // the extension is replaced later, by the caller
        { " . .. . ", "" },
        { "...", "" },
        { "../x", "x" }, // the separator goes, and so do the dots before x
        { "..\\..\\x", "x" },
        { ".Lead", "Lead" }, // a dot name would be hidden from the list
        { ". Lead", "Lead" },
        { "Lead . ", "Lead" },
        { "Bass \"Deep\" #2?", "Bass Deep 2" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (makeLegalPresetName (c.typed), c.legal) << "typed: [" << c.typed << "]";
}

TEST (LegalPresetName, DropsControlCharacters)
{
    EXPECT_EQ (makeLegalPresetName (withCharacter ("Lead", '\n', "Pad")), "LeadPad");
    EXPECT_EQ (makeLegalPresetName (withCharacter ("Lead", '\t', "")), "Lead");
    EXPECT_EQ (makeLegalPresetName (withCharacter ("", 0x7f, "Lead")), "Lead");
    EXPECT_EQ (makeLegalPresetName (withCharacter ("Le", 0x85, "ad")), "Lead");
    EXPECT_EQ (makeLegalPresetName (withCharacter ("", 0x1b, "")), "");
}

TEST (LegalPresetName, KeepsOrdinaryAndNonAsciiNames)
{
    // clang-format off
    const auto umlauts = juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f" "e 2"));
    // clang-format on
    EXPECT_EQ (makeLegalPresetName (umlauts), umlauts);
    EXPECT_EQ (makeLegalPresetName ("Kick (2)"), "Kick (2)");
    EXPECT_EQ (makeLegalPresetName ("Mid.Range Lead"), "Mid.Range Lead");
}

TEST (LegalPresetName, CutsLongNamesTo128Characters)
{
    const auto longName = juce::String::repeatedString ("a", 300);
    EXPECT_EQ (makeLegalPresetName (longName).length(), 128);
    // A cut that ends on a dot or blank must not leave it trailing.
    const auto cutOnBlank = juce::String::repeatedString ("b", 127) + " tail";
    EXPECT_EQ (makeLegalPresetName (cutOnBlank), juce::String::repeatedString ("b", 127));
}

// A preset's file name (the name and ".Q482preset") must stay within 255 bytes: a longer one
// could never be written, so such a name holds no usable name.
TEST (LegalPresetName, RefusesNamesWhoseFileNamePassesTheLimit)
{
    const juce::String cjk (juce::CharPointer_UTF8 ("\xe9\x9f\xb3"));
    const auto longest = juce::String::repeatedString (cjk, 81); // 243 bytes
    EXPECT_EQ (makeLegalPresetName (longest), longest);
    EXPECT_TRUE (isLegalPresetName (longest));
    EXPECT_EQ (makeLegalPresetName (longest + cjk), "");
    EXPECT_EQ (makeLegalPresetName (juce::String::repeatedString (cjk, 300)), "");
    EXPECT_FALSE (isLegalPresetName (longest + cjk));

    // 5 + 225 + 14 bytes: the longest a name may have.
    const auto mixed = "Lead " + juce::String::repeatedString (cjk, 75) + "!!!!!!!!!!!!!!";
    EXPECT_EQ (makeLegalPresetName (mixed), mixed);
    EXPECT_EQ (makeLegalPresetName (mixed + "!"), "");
}

TEST (LegalPresetName, IsLegalOnlyWhenNothingWouldChange)
{
    EXPECT_TRUE (isLegalPresetName ("My Preset"));
    EXPECT_TRUE (isLegalPresetName ("Lead.old"));
    EXPECT_FALSE (isLegalPresetName (""));
    EXPECT_FALSE (isLegalPresetName (" My Preset"));
    EXPECT_FALSE (isLegalPresetName ("My Preset."));
    EXPECT_FALSE (isLegalPresetName (".Lead"));
    EXPECT_FALSE (isLegalPresetName ("a/b"));
    EXPECT_FALSE (isLegalPresetName (withCharacter ("a", '\r', "b")));
}
