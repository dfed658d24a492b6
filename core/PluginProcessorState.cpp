#include "core/PluginProcessor.h"

#include <cmath>

namespace
{
constexpr juce::uint32 stateChunkMagic = 0x21324356; // "VC2!" little-endian
constexpr int stateChunkHeaderSize = 8;
} // namespace

std::unique_ptr<juce::XmlElement> PluginProcessor::parseStateChunk (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < stateChunkHeaderSize + 1)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != stateChunkMagic)
        return {};

    const auto textLength = juce::ByteOrder::littleEndianInt (bytes + 4);

    if ((juce::int64) textLength != (juce::int64) sizeInBytes - (stateChunkHeaderSize + 1)
        || bytes[sizeInBytes - 1] != 0 || textLength == 0)
        return {};

    const auto text = juce::String::fromUTF8 (bytes + stateChunkHeaderSize, (int) textLength);
    juce::XmlDocument document (text);
    auto element = document.getDocumentElement();

    if (element == nullptr || document.getLastParseError().isNotEmpty())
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

// A stored "nan" or "inf" would otherwise travel through the parameters into the processing
// objects; such a value falls back to the parameter's default.
void PluginProcessor::sanitiseParameterValues (juce::XmlElement& state) const
{
    for (auto* child : state.getChildIterator())
    {
        if (! child->hasTagName ("PARAM") || ! child->hasAttribute ("value"))
            continue;

        const auto value = child->getDoubleAttribute ("value");

        if (std::isfinite (value))
            continue;

        const int index = indexOfParameter (child->getStringAttribute ("id"));

        if (index >= 0)
            child->setAttribute ("value", (double) parameterDefaults[index]);
        else
            child->removeAttribute ("value");
    }
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto xml = parseStateChunk (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType))
        return;

    sanitiseParameterValues (*xml);
    const auto newState = juce::ValueTree::fromXml (*xml);

    const juce::ScopedLock lock (stateTreeLock);
    parameters.replaceState (newState);
}

//==============================================================================
// The tree is edited on the message thread while host threads may copy or replace it;
// the parameter state's own lock keeps the two apart.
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
            child.setProperty ("value", value, &undoManager);
            found = true;
        }
    }

    if (! found)
    {
        juce::ValueTree entry (section);
        entry.setProperty ("id", id, nullptr);
        entry.setProperty ("value", value, nullptr);
        state.appendChild (entry, &undoManager);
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

void PluginProcessor::saveSizeToDefaultPreset (float width, float height)
{
    juce::MemoryBlock original;
    juce::Array<juce::File> defaults;

    for (const auto& file : presetFolder.findPresetFiles ({}))
    {
        if (! file.getFileName().equalsIgnoreCase (defaultPresetName + presetExtension))
            continue;

        defaults.add (file);
        juce::MemoryBlock bytes;

        if (file.loadFileAsData (bytes))
            original = std::move (bytes);
    }

    auto xml = parseStateChunk (original.getData(), (int) original.getSize());

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType))
        return;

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

    for (const auto& file : defaults)
        file.replaceWithData (chunk.getData(), chunk.getSize());
}
