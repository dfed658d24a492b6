/*
 * Scans XML bytes by hand and gives them to the JUCE parser only once the whole text has passed.
 * parseUntrustedXml calls isAcceptableXmlText, which settles the length, validates the UTF-8 and
 * runs one XmlTextCheck over the same bytes. The scanner's parsing steps share one cursor, p, and
 * advance it; a step that fails ends the scan with p left where it stopped. Open tags sit on an
 * explicit stack, so nesting costs heap and not call stack. The scan builds no tree: that comes
 * from the JUCE parser afterwards.
 */
#include "platform/SafeXml.h"

#include <cstring>
#include <limits>
#include <vector>

namespace
{
using Byte = unsigned char;

bool isValidUtf8 (const Byte* p, const Byte* end)
{
    while (p < end)
    {
        const auto c = *p;

        if (c < 0x80)
        {
            ++p;
            continue;
        }

        // extra is the number of continuation bytes the lead byte promises, and code starts with
        // the lead's payload bits. Leads 0xc0 and 0xc1 match no branch, as they could only begin
        // overlong two-byte forms.
        int extra = 0;
        juce::uint32 code = 0;

        // clang-format off
        if (c >= 0xc2 && c <= 0xdf)      { extra = 1; code = c & 0x1fu; }
        else if (c >= 0xe0 && c <= 0xef) { extra = 2; code = c & 0x0fu; }
        else if (c >= 0xf0 && c <= 0xf4) { extra = 3; code = c & 0x07u; }
        else return false;
        // clang-format on

        if (end - p <= extra)
            return false;

        for (int i = 1; i <= extra; ++i)
        {
            if ((p[i] & 0xc0) != 0x80)
                return false;

            // Each continuation byte adds six bits: e2 82 ac gives 0x2, then 0x82, then 0x20ac.
            code = (code << 6) | (p[i] & 0x3fu);
        }

        // Overlong forms, surrogates and code points beyond the Unicode range.
        if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000)
            || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
            return false;

        p += extra + 1;
    }

    return true;
}

bool isSpace (Byte c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// ASCII only, so a tag or attribute name with accented letters is refused although such text is
// accepted between tags.
bool isNameChar (Byte c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || c == '_' || c == '-' || c == ':' || c == '.';
}

// A non-recursive scan of the accepted subset of XML. Every step checks the end of the text
// itself, so no construct can make it read further.
class XmlTextCheck
{
public:
    XmlTextCheck (const Byte* start, const Byte* finish, const platform::XmlLimits& l)
        : p (start), end (finish), limits (l) {}

    bool run()
    {
        skipSpace();

        // The byte after "<?xml" must be white space or '?'; otherwise "<?xml-stylesheet" would
        // pass as a declaration. Such text is left at p and refused by the root check below.
        if (startsWith ("<?xml") && end - p > 5 && (isSpace (p[5]) || p[5] == '?'))
        {
            const auto* close = find ("?>", 1024);

            if (close == nullptr)
                return false;

            // A '<' or '>' before the close means the "?>" found belongs to something later, so
            // the declaration itself was never closed.
            for (const auto* c = p + 2; c < close; ++c)
                if (*c == '<' || *c == '>')
                    return false;

            p = close + 2;
        }

        if (! skipMisc())
            return false;

        // startTag relies on this check, as it steps over the '<' unseen. A "<!DOCTYPE" stops here
        // too, since '!' is no name character.
        if (! (p < end && *p == '<' && end - p > 1 && isNameChar (p[1])))
            return false;

        if (! element())
            return false;

        // skipMisc returns true at the first thing it does not recognise, so the comparison with
        // end is what refuses a second root or trailing text.
        return skipMisc() && p == end;
    }

private:
    // The cursor: everything before it has been accepted, and it stays at or before end.
    const Byte* p;
    const Byte* end;
    const platform::XmlLimits& limits;
    using Name = std::pair<const Byte*, size_t>; // start and length in the text
    // Entries point into the scanned text instead of copying it, so the text must outlive the
    // scan. openNames holds the unclosed ancestors, innermost last; attributeNames serves one tag
    // at a time.
    std::vector<Name> openNames, attributeNames;
    int elements = 0;

    bool startsWith (const char* s) const noexcept
    {
        const auto n = std::strlen (s);
        return (size_t) (end - p) >= n && std::memcmp (p, s, n) == 0;
    }

    // The first occurrence of s at or after p, searching at most maxDistance bytes (0: no bound).
    const Byte* find (const char* s, size_t maxDistance = 0) const noexcept
    {
        const auto n = std::strlen (s);
        auto* limit = end;

        if (maxDistance != 0 && (size_t) (end - p) > maxDistance)
            limit = p + maxDistance;

        // Comparing c + n with limit keeps the whole match inside the bound, not just its first
        // byte.
        for (const auto* c = p; c + n <= limit; ++c)
            if (std::memcmp (c, s, n) == 0)
                return c;

        return nullptr;
    }

    void skipSpace() noexcept
    {
        while (p < end && isSpace (*p))
            ++p;
    }

    bool comment()
    {
        // Steps past the "<!--" the caller has already matched, so its dashes cannot double as
        // part of the close: "<!-->" is still an open comment.
        p += 4;
        const auto* close = find ("-->");

        if (close == nullptr)
            return false;

        p = close + 3;
        return true;
    }

    // White space and comments, outside the root element.
    bool skipMisc()
    {
        for (;;)
        {
            skipSpace();

            if (! startsWith ("<!--"))
                return true;

            if (! comment())
                return false;
        }
    }

    bool name (Name& found) noexcept
    {
        found.first = p;

        while (p < end && isNameChar (*p))
            ++p;

        found.second = (size_t) (p - found.first);
        return found.second > 0;
    }

    static bool sameName (const Name& a, const Name& b) noexcept
    {
        return a.second == b.second && std::memcmp (a.first, b.first, a.second) == 0;
    }

    // After '&': a predefined entity or a numeric character reference, ending in ';'.
    bool reference() noexcept
    {
        ++p;

        // The ';' is part of each string, so "&ampx;" does not match.
        for (const char* entity : { "amp;", "lt;", "gt;", "quot;", "apos;" })
        {
            if (startsWith (entity))
            {
                p += std::strlen (entity);
                return true;
            }
        }

        if (p >= end || *p != '#')
            return false;

        ++p;
        const bool hex = p < end && (*p == 'x' || *p == 'X');

        if (hex)
            ++p;

        juce::uint32 code = 0;
        int digits = 0;

        // Six hex or seven decimal digits are enough for 0x10ffff (1114111), and the cap, which
        // counts leading zeros, keeps code from overflowing. "&#x41;" gives 4, then 4 * 16 + 1 =
        // 65.
        for (; p < end && *p != ';'; ++p)
        {
            const auto value = juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) *p);

            if (value < 0 || (! hex && value > 9) || ++digits > (hex ? 6 : 7))
                return false;

            code = code * (hex ? 16u : 10u) + (juce::uint32) value;
        }

        // Running out of text before the ';' also ends the loop, so that is tested first. A zero
        // is refused because it would end the text for a reader of terminated strings.
        if (p >= end || digits == 0 || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;

        ++p;
        return true;
    }

    // One character of text or of an attribute value at p: a reference after '&', else one byte.
    bool textCharacter() noexcept
    {
        if (*p != '&')
        {
            ++p;
            return true;
        }

        return reference();
    }

    bool attributeValue() noexcept
    {
        if (p >= end || (*p != '"' && *p != '\''))
            return false;

        const auto quote = *p++;

        // The other kind of quote is plain content here. The loop condition also guarantees the
        // readable byte that textCharacter needs.
        while (p < end && *p != quote)
            if (*p == '<' || ! textCharacter())
                return false;

        if (p >= end)
            return false;

        ++p;
        return true;
    }

    // An opening tag at p ('<' and a name character). Returns with p after it; selfClosed tells
    // whether it was an empty-element tag.
    bool startTag (bool& selfClosed)
    {
        ++p;
        Name tagName;

        if (! name (tagName))
            return false;

        if (++elements > limits.maxElements)
            return false;

        int attributes = 0;
        attributeNames.clear();

        for (;;)
        {
            // Remembers where the last name or value ended. If skipSpace does not move p, the next
            // attribute has no white space before it, so a="1"b="2" is refused.
            const auto* beforeSpace = p;
            skipSpace();

            if (p >= end)
                return false;

            if (*p == '>')
            {
                ++p;
                selfClosed = false;
                break;
            }

            if (*p == '/')
            {
                if (end - p < 2 || p[1] != '>')
                    return false;

                p += 2;
                selfClosed = true;
                break;
            }

            Name attName;

            // The count rises only after a name was read, so a tag with exactly
            // maxAttributesPerElement attributes still passes.
            if (p == beforeSpace || ! name (attName) || ++attributes > limits.maxAttributesPerElement)
                return false;

            // A repeated attribute would be read as one value by one reader and another by the next.
            for (const auto& seen : attributeNames)
                if (sameName (seen, attName))
                    return false;

            attributeNames.push_back (attName);

            skipSpace();

            if (p >= end || *p != '=')
                return false;

            ++p;
            skipSpace();

            if (! attributeValue())
                return false;
        }

        // The stack size is the number of open ancestors. With maxDepth 32, an element inside 31
        // others passes and one inside 32 fails. A self-closed element obeys the same bound but is
        // not pushed, as no end tag will follow.
        if (! selfClosed)
        {
            if ((int) openNames.size() >= limits.maxDepth)
                return false;

            openNames.push_back (tagName);
        }
        else if ((int) openNames.size() >= limits.maxDepth)
        {
            return false;
        }

        return true;
    }

    bool endTag()
    {
        p += 2;
        Name tagName;

        // back() needs a non-empty stack, which holds because element calls this only inside its
        // loop.
        if (! name (tagName) || ! sameName (tagName, openNames.back()))
            return false;

        skipSpace();

        if (p >= end || *p != '>')
            return false;

        ++p;
        openNames.pop_back();
        return true;
    }

    // The root element and everything inside it, as a loop over a stack of open tags.
    bool element()
    {
        bool selfClosed = false;

        if (! startTag (selfClosed))
            return false;

        // A self-closed root pushes nothing, so the loop is skipped. Otherwise the root's end tag
        // empties the stack and leaves p just after it.
        while (! openNames.empty())
        {
            if (p >= end)
                return false;

            if (*p != '<')
            {
                if (! textCharacter())
                    return false;

                continue;
            }

            if (startsWith ("</"))
            {
                if (! endTag())
                    return false;
            }
            else if (startsWith ("<!--"))
            {
                if (! comment())
                    return false;
            }
            else if (startsWith ("<![CDATA["))
            {
                // Skips the nine bytes of the opener. The content is not examined, so '<' and '&'
                // are allowed up to the first "]]>".
                p += 9;
                const auto* close = find ("]]>");

                if (close == nullptr)
                    return false;

                p = close + 3;
            }
            else if (end - p > 1 && isNameChar (p[1]))
            {
                if (! startTag (selfClosed))
                    return false;
            }
            else
            {
                return false; // processing instructions, DOCTYPE and anything else
            }
        }

        return true;
    }
};
} // namespace

namespace platform
{
bool isAcceptableXmlText (const char* utf8, size_t numBytes, const XmlLimits& limits)
{
    if (utf8 == nullptr)
        return false;

    const auto* start = reinterpret_cast<const Byte*> (utf8);
    // One byte beyond the limit is enough: a text of exactly maxBytes may have its zero there.
    // With no zero found, a longer buffer keeps its full numBytes as length and is refused below.
    const auto searched = std::min (numBytes, limits.maxBytes + 1);
    const auto* zero = static_cast<const Byte*> (std::memchr (start, 0, searched));
    const auto length = zero != nullptr ? (size_t) (zero - start) : numBytes;

    // The int bound matters because parseUntrustedXml later casts the length to int.
    if (length == 0 || length > limits.maxBytes || length > (size_t) std::numeric_limits<int>::max()
        || ! isValidUtf8 (start, start + length))
        return false;

    return XmlTextCheck (start, start + length, limits).run();
}

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const void* utf8, size_t numBytes, const XmlLimits& limits)
{
    // The scanner's vectors and the string both allocate; running out of memory is reported as a
    // null result, like refused text.
    try
    {
        const auto* text = static_cast<const char*> (utf8);

        if (! isAcceptableXmlText (text, numBytes, limits))
            return {};

        // Cuts at the same first zero as the check did, so the parser gets exactly the bytes that
        // passed.
        const auto* zero = static_cast<const char*> (std::memchr (text, 0, numBytes));
        const auto length = zero != nullptr ? (size_t) (zero - text) : numBytes;

        juce::XmlDocument document (juce::String::fromUTF8 (text, (int) length));
        auto element = document.getDocumentElement();

        // An element that comes with a parse error is dropped too, so callers do not get a partial
        // tree.
        if (element == nullptr || document.getLastParseError().isNotEmpty())
            return {};

        return element;
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
}

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text, const XmlLimits& limits)
{
    return parseUntrustedXml (text.toRawUTF8(), text.getNumBytesAsUTF8(), limits);
}
} // namespace platform
