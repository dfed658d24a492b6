#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Texts that crashed, hung or over-read the toolkit's XML parser, or carried values that are
// undefined behaviour in its number reader. Shared by the regression tests and the fuzz seeds.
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
    cases.push_back ({ "processing instruction in content", bytesOf ("<Q482><??>></Q482>") });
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
    return cases;
}
} // namespace testsupport
