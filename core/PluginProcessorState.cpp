#include "core/PluginProcessor.h"
#include "core/PresetPaths.h"
#include "platform/BoundedFileRead.h"
#include "platform/SafeFileWrite.h"
#include "platform/SafeXml.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr juce::uint32 stateChunkMagic = 0x21324356; // "VC2!" little-endian
constexpr int stateChunkHeaderSize = 8;

// The toolkit's tree reader decodes an attribute named "base64:..." into a buffer of the size its
// text states, before anything could check it. The plug-in never writes one.
bool holdsEncodedBlock (const juce::XmlElement& element)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (element.getAttributeName (i).startsWithIgnoreCase ("base64:"))
            return true;

    for (auto* child : element.getChildIterator())
        if (holdsEncodedBlock (*child))
            return true;

    return false;
}
} // namespace

std::unique_ptr<juce::XmlElement> PluginProcessor::parseStateChunk (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= stateChunkHeaderSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != stateChunkMagic)
        return {};

    // Hosts pad chunks and files gain a trailing line end: the length field only limits the
    // text, and the text never extends past the given bytes.
    const auto textLength = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    const auto available = (size_t) sizeInBytes - (size_t) stateChunkHeaderSize;

    platform::XmlLimits limits;
    limits.maxBytes = maxStateChunkBytes;
    limits.maxDepth = 16;
    limits.maxElements = maxStateElements;
    limits.maxAttributesPerElement = 64;

    auto element = platform::parseUntrustedXml (bytes + stateChunkHeaderSize, std::min (textLength, available), limits);

    if (element == nullptr || ! element->getTagName().equalsIgnoreCase (stateType) || holdsEncodedBlock (*element))
        return {};

    return element;
}

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree state;

    {
        const juce::ScopedLock lock (stateTreeLock);
        state = parameters.copyState();
    }

    if (auto xml = state.createXml())
    {
        destData.reset();
        copyXmlToBinary (*xml, destData);
    }
}

namespace
{
// The toolkit's number reader accumulates exponent digits in an int, so a long exponent is
// undefined behaviour there. Such a text is given the value it stands for (0 or an infinity)
// before anything reads it; every other text is left as it is.
bool boundLongExponent (juce::String& text, int& integerDigits)
{
    integerDigits = 0;
    auto p = text.getCharPointer().findEndOfWhitespace();
    bool negative = false;

    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    bool nonZeroMantissa = false, sawDigit = false, sawPoint = false;

    for (;; ++p)
    {
        const auto c = *p;

        if (c >= '0' && c <= '9')
        {
            sawDigit = true;
            nonZeroMantissa = nonZeroMantissa || c != '0';

            if (! sawPoint && nonZeroMantissa)
                ++integerDigits;
        }
        else if (c == '.' && ! sawPoint)
        {
            sawPoint = true;
        }
        else
        {
            break;
        }
    }

    if (! sawDigit || (*p != 'e' && *p != 'E'))
        return false;

    ++p;
    bool negativeExponent = false;

    if (*p == '-' || *p == '+')
        negativeExponent = (p.getAndAdvance() == '-');

    while (*p == '0')
        ++p;

    int significantDigits = 0;

    for (; *p >= '0' && *p <= '9'; ++p)
        ++significantDigits;

    if (significantDigits <= 6)
        return false;

    if (! nonZeroMantissa || negativeExponent)
        text = negative ? "-0" : "0";
    else
        text = negative ? "-inf" : "inf";

    return true;
}
} // namespace

// The plain value at one end of a parameter's range (the fallback when there is no such parameter).
static float rangeEnd (const juce::AudioProcessorValueTreeState& parameters, const juce::String& id, bool upper, float fallback)
{
    if (auto* parameter = parameters.getParameter (id))
        return parameter->convertFrom0to1 (upper ? 1.0f : 0.0f);

    return fallback;
}

namespace
{
// What a restored state keeps besides its parameters is bounded so that the state saved after it
// is always accepted again: the reader refuses more than maxStateElements elements or
// maxStateChunkBytes bytes, and the writer escapes one character into as many as six. The
// entries the plug-in knows (at most one each) and the unknown ones together stay far below.
constexpr size_t maxStateEntryBytes = (size_t) 16 << 10;
constexpr int maxUnknownStateEntries = 256;
constexpr size_t maxUnknownStateEntriesBytes = maxStateChunkBytes / 4;

// Longer than any number a parameter's value needs.
constexpr int maxParameterValueChars = 64;

size_t writtenSize (const juce::ValueTree& entry)
{
    if (auto xml = entry.createXml())
        return (size_t) xml->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).getNumBytesAsUTF8();

    return 0;
}

bool isKnownEntry (const juce::String& section, const juce::String& id)
{
    if (section.equalsIgnoreCase (versionSection))
        return id.equalsIgnoreCase (versionEntryName);

    for (const auto* known : { &presetNameEntryId, &redDotEntryId, &widthEntryId, &heightEntryId, &versionEntryId })
        if (id.equalsIgnoreCase (*known))
            return true;

    const auto index = id.substring (randomQEntryPrefix.length());

    return id.startsWithIgnoreCase (randomQEntryPrefix) && index.isNotEmpty() && index.length() <= 2
           && index.containsOnly ("0123456789") && index.getIntValue() < numBandTableEntries;
}

// Only the "id" and "value" properties, no children.
void keepIdAndValueOnly (juce::ValueTree& entry)
{
    static const juce::Identifier idProperty ("id"), valueProperty ("value");

    for (int i = entry.getNumProperties(); --i >= 0;)
    {
        const auto name = entry.getPropertyName (i);

        if (name != idProperty && name != valueProperty)
            entry.removeProperty (name, nullptr);
    }

    entry.removeAllChildren (nullptr);
}
} // namespace

// Keeps what the plug-in reads from a restored state: the children the parameter state binds
// (the last one of each parameter id, as the toolkit binds it), the first of each "EXTRA" and
// "VERSION" entry (the one entries are read from), and unknown entries of those sections within
// a budget; each only with its "id" and "value". Anything else is dropped, so that whatever the
// reader accepts, the next save is accepted again.
void PluginProcessor::keepUsedStateEntries (juce::ValueTree& state) const
{
    static const juce::Identifier idProperty ("id");
    std::vector<juce::ValueTree> parameterChildren ((size_t) parameterIds.size());
    juce::Array<juce::ValueTree> kept;
    juce::StringArray keys;
    int unknownEntries = 0;
    size_t unknownBytes = 0;

    for (auto child : state)
    {
        const auto id = child.getProperty (idProperty).toString();
        const auto index = indexOfParameter (id);

        if (index >= 0)
        {
            if (parameterChildren[(size_t) index].isValid())
                kept.removeFirstMatchingValue (parameterChildren[(size_t) index]);

            parameterChildren[(size_t) index] = child;
            kept.add (child);
            continue;
        }

        const auto section = child.getType().toString();

        if (! section.equalsIgnoreCase (extraSection) && ! section.equalsIgnoreCase (versionSection))
            continue;

        const auto key = section.toLowerCase() + "/" + id.toLowerCase();

        if (keys.contains (key))
            continue;

        keepIdAndValueOnly (child);
        const auto size = writtenSize (child);

        if (size > maxStateEntryBytes)
            continue;

        if (! isKnownEntry (section, id))
        {
            if (unknownEntries >= maxUnknownStateEntries || unknownBytes + size > maxUnknownStateEntriesBytes)
                continue;

            ++unknownEntries;
            unknownBytes += size;
        }

        keys.add (key);
        kept.add (child);
    }

    state.removeAllChildren (nullptr);
    state.removeAllProperties (nullptr);

    for (auto& child : kept)
    {
        keepIdAndValueOnly (child);
        state.appendChild (child, nullptr);
    }
}

// Checks every value the toolkit's parameter state will bind (any child whose "id" is a
// parameter's, whatever its type) and the numeric "EXTRA" entries, so that no stored text can
// put a non-finite value into a parameter, or undefined behaviour into a number reader.
void PluginProcessor::sanitiseStateValues (juce::ValueTree& state) const
{
    static const juce::Identifier idProperty ("id"), valueProperty ("value");
    juce::Array<juce::ValueTree> unreadable;
    keepUsedStateEntries (state);

    for (auto child : state)
    {
        if (! child.hasProperty (valueProperty))
            continue;

        const auto id = child.getProperty (idProperty).toString();
        const int index = indexOfParameter (id);
        const bool numericEntry = index < 0 && child.getType().toString().equalsIgnoreCase (extraSection)
                                  && ! id.equalsIgnoreCase (presetNameEntryId);

        if (index < 0 && ! numericEntry)
            continue;

        auto text = child.getProperty (valueProperty).toString();
        int integerDigits = 0;
        const bool bounded = boundLongExponent (text, integerDigits);
        const auto value = text.getDoubleValue();

        if (index >= 0)
        {
            // Stored values are read as typed ones are: an infinity goes to the end of the range,
            // as any value beyond it does. Only NaN, which no range clamp catches, falls back to
            // the default.
            if (std::isnan (value))
                child.setProperty (valueProperty, (double) parameterDefaults[index], nullptr);
            else if (! std::isfinite (value))
                child.setProperty (valueProperty, (double) rangeEnd (parameters, id, value > 0.0, parameterDefaults[index]), nullptr);
            else if (bounded)
                child.setProperty (valueProperty, text, nullptr);
            else if (text.length() > maxParameterValueChars)
                child.setProperty (valueProperty, value, nullptr); // what the toolkit reads of it
        }
        else if (bounded || ! std::isfinite (value) || integerDigits > 9)
        {
            // An entry nothing can read is treated as one that is not there (ten integer digits
            // would also overflow the toolkit's integer reader).
            unreadable.add (child);
        }
    }

    for (auto& child : unreadable)
        state.removeChild (child, nullptr);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    restoreState (data, sizeInBytes, false);
}

void PluginProcessor::loadStateAsUserChange (const void* data, int sizeInBytes)
{
    restoreState (data, sizeInBytes, true);
}

void PluginProcessor::restoreState (const void* data, int sizeInBytes, bool asUserChange)
{
    auto xml = parseStateChunk (data, sizeInBytes);

    if (xml == nullptr)
        return;

    auto newState = juce::ValueTree::fromXml (*xml);
    sanitiseStateValues (newState);

    // The parameters the new state moves (the parameter state leaves the others as they are).
    juce::Array<juce::RangedAudioParameter*> changing;

    if (asUserChange)
    {
        for (const auto& child : newState)
        {
            auto* parameter = parameters.getParameter (child.getProperty ("id").toString());

            if (parameter == nullptr || ! child.hasProperty ("value"))
                continue;

            const auto stored = (float) (double) child.getProperty ("value");

            if (! juce::approximatelyEqual (parameter->convertFrom0to1 (parameter->getValue()), stored))
                changing.addIfNotAlreadyThere (parameter);
        }
    }

    for (auto* parameter : changing)
        parameter->beginChangeGesture();

    {
        // The replacement notifies every changed parameter, whose listener locks are taken with
        // this lock held: nothing may take this lock from inside a parameter notification.
        const juce::ScopedLock lock (stateTreeLock);
        restoringState = true;
        parameters.replaceState (newState);
        restoringState = false;
    }

    stateReceived = true;
    restoreStoredRandomTable();
    announceValuesToLv2Host();

    for (auto* parameter : changing)
        parameter->endChangeGesture();
}

void PluginProcessor::restoreStoredRandomTable()
{
    if (liveModeRandom.load() <= 0.5f)
        return;

    BandTable stored {};

    for (int i = 0; i < numBandTableEntries; ++i)
    {
        const auto entry = getStateValue (randomQEntryPrefix + juce::String (i), extraSection);
        const auto text = entry.toString();
        const auto q = text.getDoubleValue();

        // A missing, unreadable or unusable entry leaves the table as the instance has it. The
        // Q range is tested on the float the band design would use (never 0, a denormal or an
        // infinity); a number beyond the float range is no Q and is not converted at all.
        const bool fitsAFloat = std::abs (q) <= (double) std::numeric_limits<float>::max();

        if (text.isEmpty() || text == invalidTreeText || ! text.containsOnly ("0123456789.-+eE ") || ! fitsAFloat
            || ! isUsableBandQ ((float) q))
            return;

        stored[(size_t) i] = (float) q;
    }

    // Through the writers, like every other change of the tables and the band design.
    useRandomBandQTable (stored);
}

//==============================================================================
// The tree is edited on the message thread while host threads may copy or replace it;
// stateTreeLock keeps the two apart. Nothing undoes, so no edit is recorded: a session of
// any length keeps no growing history.
void PluginProcessor::setStateValue (const juce::var& value, const juce::String& id, const juce::String& section)
{
    const juce::ScopedLock lock (stateTreeLock);
    auto& state = parameters.state;
    bool found = false;

    for (auto child : state)
    {
        if (child.getType().toString().equalsIgnoreCase (section)
            && child.getProperty ("id").toString().equalsIgnoreCase (id))
        {
            child.setProperty ("value", value, nullptr);
            found = true;
        }
    }

    if (! found)
    {
        juce::ValueTree entry (section);
        entry.setProperty ("id", id, nullptr);
        entry.setProperty ("value", value, nullptr);
        state.appendChild (entry, nullptr);
    }
}

juce::var PluginProcessor::getStateValue (const juce::String& id, const juce::String& section)
{
    const juce::ScopedLock lock (stateTreeLock);
    const auto& state = parameters.state;

    if (! state.getChildWithName (section).isValid())
        return invalidTreeText;

    for (const auto& child : state)
    {
        if (child.getType().toString().equalsIgnoreCase (section)
            && child.getProperty ("id").toString().equalsIgnoreCase (id))
            return child.getProperty ("value");
    }

    return invalidTreeText;
}

juce::CriticalSection* findStateTreeLock (juce::AudioProcessorValueTreeState& state)
{
    auto* owner = dynamic_cast<PluginProcessor*> (&state.processor);
    return owner != nullptr ? &owner->stateTreeLock : nullptr;
}

bool stateHasExtraEntries (juce::AudioProcessorValueTreeState& state)
{
    juce::ValueTree copy;

    if (auto* lock = findStateTreeLock (state))
    {
        const juce::ScopedLock sl (*lock);
        copy = state.copyState();
    }
    else
    {
        copy = state.copyState();
    }

    for (const auto& child : copy)
        if (child.getType().toString() == extraSection)
            return true;

    return false;
}

//==============================================================================
static juce::MemoryBlock makeMultiLineChunk (const juce::XmlElement& xml)
{
    const auto text = xml.toString(); // the toolkit's default form: declaration, "\r\n", wrapped lines
    const auto textLength = text.getNumBytesAsUTF8();

    juce::MemoryOutputStream out;
    out.writeInt ((int) stateChunkMagic);
    out.writeInt ((int) textLength);
    out.write (text.toRawUTF8(), textLength);
    out.writeByte (0);
    return out.getMemoryBlock();
}

bool PluginProcessor::saveSizeToDefaultPreset (float width, float height)
{
    juce::MemoryBlock original;
    juce::File target;

    // Only the presets folder's own Default takes the size: a preset named Default in a
    // sub-folder belongs to that folder's presets.
    for (const auto& file : presetFolder.findPresetFiles ({}))
    {
        if (! PresetPaths::isDefaultPreset (file, presetFolder.presetsFolder) || ! platform::isRegularFile (file))
            continue;

        juce::MemoryBlock bytes;

        if (platform::readRegularFile (file, maxStateChunkBytes, bytes) == platform::FileReadResult::ok)
        {
            original = std::move (bytes);
            target = file;
            break;
        }
    }

    auto xml = parseStateChunk (original.getData(), (int) original.getSize());

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType))
        return true;

    bool hasExtra = false;

    for (auto* child : xml->getChildIterator())
        hasExtra = hasExtra || child->getTagName().equalsIgnoreCase (extraSection);

    if (! hasExtra)
        xml->createNewChildElement (extraSection);

    bool widthFound = false, heightFound = false;

    for (auto* child : xml->getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (extraSection) || child->getNumAttributes() == 0)
            continue;

        const auto firstValue = child->getAttributeValue (0);

        if (firstValue == widthEntryId)
        {
            child->setAttribute ("value", (double) width);
            widthFound = true;
        }
        else if (firstValue == heightEntryId)
        {
            child->setAttribute ("value", (double) height);
            heightFound = true;
        }
    }

    // A created entry takes the requested size, which is what the command asked to store.
    if (! widthFound)
    {
        auto* entry = xml->createNewChildElement (extraSection);
        entry->setAttribute ("id", widthEntryId);
        entry->setAttribute ("value", (double) width);
    }

    if (! heightFound)
    {
        auto* entry = xml->createNewChildElement (extraSection);
        entry->setAttribute ("id", heightEntryId);
        entry->setAttribute ("value", (double) height);
    }

    const auto chunk = makeMultiLineChunk (*xml);
    return platform::replaceFileContent (target, chunk.getData(), chunk.getSize());
}
