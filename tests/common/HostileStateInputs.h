#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Texts that crashed, hung or over-read the toolkit's XML parser or its tree reader, carried values
// that are undefined behaviour in its number reader, or were accepted but saved as a state that
// was then refused. Shared by the regression tests and the fuzz seeds.
namespace testsupport
{
struct HostileText
{
    const char* what;
    juce::MemoryBlock text; // the XML text, without chunk framing
};

inline juce::MemoryBlock bytesOf (const juce::String& s)
{
    return { s.toRawUTF8(), s.getNumBytesAsUTF8() };
}

inline juce::MemoryBlock rawBytes (const char* s, size_t n)
{
    return { s, n };
}

inline juce::String nestedText (int depth)
{
    juce::String open, close;
    open.preallocateBytes ((size_t) depth * 4 + 16);
    close.preallocateBytes ((size_t) depth * 5 + 16);

    for (int i = 0; i < depth; ++i)
    {
        open << "<a>";
        close << "</a>";
    }

    return "<Q482>" + open + close + "</Q482>";
}

// Inputs every reader must refuse, changing nothing.
inline std::vector<HostileText> refusedHostileTexts()
{
    std::vector<HostileText> cases;
    cases.push_back ({ "recursive entity", bytesOf ("<!DOCTYPE Q482 [<!ENTITY a \"x&a;\">]><Q482 v=\"&a;\"/>") });
    cases.push_back ({ "doctype", bytesOf ("<?xml version=\"1.0\"?><!DOCTYPE Q482><Q482/>") });
    cases.push_back ({ "processing instruction in content", bytesOf ("<Q482><?" "?>></Q482>") });
    cases.push_back ({ "processing instruction before root", bytesOf ("<?xml version=\"1.0\"?><?x?><Q482/>") });
    cases.push_back ({ "unterminated hex reference", bytesOf ("<Q482>&#x") });
    cases.push_back ({ "unterminated decimal reference", bytesOf ("<Q482 a=\"&#12") });
    cases.push_back ({ "unknown entity", bytesOf ("<Q482 a=\"&b;\"/>") });
    cases.push_back ({ "reference beyond unicode", bytesOf ("<Q482 a=\"&#x110000;\"/>") });
    cases.push_back ({ "truncated utf-8 in text", rawBytes ("<Q482>\xe2\x82", 8) });
    cases.push_back ({ "truncated utf-8 in attribute", rawBytes ("<Q482 a=\"\xf0\x9f", 11) });
    cases.push_back ({ "overlong utf-8", rawBytes ("<Q482 a=\"\xc0\xaf\"/>", 14) });
    cases.push_back ({ "unterminated comment", bytesOf ("<Q482><!-- ") });
    cases.push_back ({ "unterminated cdata", bytesOf ("<Q482><![CDATA[ ") });
    cases.push_back ({ "unmatched close tag", bytesOf ("<Q482><a></b></Q482>") });
    cases.push_back ({ "unclosed root", bytesOf ("<Q482><PARAM id=\"kv_q482_tilt_sldr\" value=\"3\"/>") });
    cases.push_back ({ "repeated attribute", bytesOf ("<Q482><PARAM id=\"kv_q482_tilt_sldr\" value=\"3\" value=\"nan\"/></Q482>") });
    cases.push_back ({ "text after the root", bytesOf ("<Q482/><Q482/>") });
    cases.push_back ({ "nesting 4000 deep", bytesOf (nestedText (4000)) });
    // The toolkit's tree reader allocates what the text before the '.' states, then decodes.
    cases.push_back ({ "base64 attribute of negative length", bytesOf ("<Q482><X base64:a=\"-1.x\"/></Q482>") });
    cases.push_back ({ "base64 attribute of 400 MB", bytesOf ("<Q482><X base64:a=\"400000000.x\"/></Q482>") });
    cases.push_back ({ "base64 attribute on a parameter", bytesOf ("<Q482><PARAM id=\"kv_q482_tilt_sldr\" value=\"3\" base64:b=\"8.AAAAAAAAAAA\"/></Q482>") });
    cases.push_back ({ "base64 attribute on the root", bytesOf ("<Q482 BASE64:b=\"1.AA\"/>") });
    return cases;
}

inline juce::String repeated (const juce::String& s, int times)
{
    juce::String result;
    result.preallocateBytes (s.getNumBytesAsUTF8() * (size_t) times + 16);

    for (int i = 0; i < times; ++i)
        result << s;

    return result;
}

// RND on, every band at +6 dB and a stored random band-Q table with one entry as given.
inline juce::String randomTableStateWith (const juce::String& q5)
{
    juce::String children ("<PARAM id=\"kv_q482_a_btn\" value=\"0\"/><PARAM id=\"kv_q482_rand_btn\" value=\"1\"/>");

    for (const auto* band : { "125", "175", "250", "350", "500", "750", "1000", "1400", "2000", "2800", "4000", "5600" })
        children << "<PARAM id=\"kv_q482_" << band << "hz_sldr\" value=\"6\"/>";

    for (int i = 0; i < 14; ++i)
        children << "<EXTRA id=\"kv_q482_q" << i << "\" value=\"" << (i == 5 ? q5 : juce::String ("0.7")) << "\"/>";

    return "<Q482>" + children + "</Q482>";
}

// Inputs the readers accept; what the plug-in saves after each must be accepted again.
inline std::vector<HostileText> acceptedHostileTexts()
{
    std::vector<HostileText> cases;
    cases.push_back ({ "4094 unknown elements", bytesOf ("<Q482>" + repeated ("<a/>", 4094) + "</Q482>") });
    cases.push_back ({ "210 KB of raw line feeds in a value",
                       bytesOf ("<Q482><EXTRA id=\"kv_q482_presetname\" value=\"" + repeated ("\n", 210 << 10) + "\"/></Q482>") });
    cases.push_back ({ "denormal random band Q", bytesOf (randomTableStateWith ("1e-40")) });
    return cases;
}
} // namespace testsupport
