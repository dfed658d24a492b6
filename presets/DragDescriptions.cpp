/*
 * Packs dragged folder or preset paths into a dynamic object and unpacks them again on the
 * receiving side. The "kind" property tells the two forms apart, and each parse function accepts
 * just its own. Paths are stored as given by the make functions; checking and normalising happen
 * when a description is parsed. Whether a file may be moved is a separate question, answered from
 * the file itself.
 */
#include "presets/DragDescriptions.h"

#include "platform/BoundedFileRead.h"

#include "core/Constants.h"
#include "core/PresetPaths.h"

namespace
{
const juce::Identifier kindProperty ("kind");
const juce::Identifier pathProperty ("path");
const juce::Identifier pathsProperty ("paths");

// Descriptions can come from another window, so only absolute paths are taken; the toolkit
// resolves ".." segments and doubled separators the way it does for any absolute path.
juce::String toFullPath (const juce::var& value)
{
    const auto text = value.toString();

    // Tested before building the juce::File, which expects an absolute path.
    if (text.isEmpty() || ! juce::File::isAbsolutePath (text))
        return {};

    return juce::File (text).getFullPathName();
}

// Returns a borrowed pointer, valid while the description keeps its object alive. A description
// that is no object, or has another kind, gives null.
juce::DynamicObject* descriptionObject (const juce::var& description, const char* kind)
{
    auto* object = description.getDynamicObject();

    if (object == nullptr || object->getProperty (kindProperty).toString() != kind)
        return nullptr;

    return object;
}
} // namespace

juce::var makeDirDescription (const juce::String& path)
{
    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty (kindProperty, "dir");
    object->setProperty (pathProperty, path);
    // The var takes over the released object by reference count, so no delete is needed.
    return juce::var (object.release());
}

juce::var makeFilesDescription (const juce::StringArray& paths)
{
    juce::Array<juce::var> list;

    for (auto& p : paths)
        list.add (p);

    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty (kindProperty, "files");
    object->setProperty (pathsProperty, list);
    return juce::var (object.release());
}

bool parseFilesDescription (const juce::var& description, juce::StringArray& paths)
{
    auto* object = descriptionObject (description, "files");

    if (object == nullptr)
        return false;

    paths.clear();

    // Unusable entries are skipped one by one, so a mixed list still yields its absolute paths.
    if (auto* list = object->getProperty (pathsProperty).getArray())
        for (auto& element : *list)
            if (auto full = toFullPath (element); full.isNotEmpty())
                paths.add (full);

    return ! paths.isEmpty();
}

bool parseDirDescription (const juce::var& description, juce::String& path)
{
    auto* object = descriptionObject (description, "dir");

    if (object == nullptr)
        return false;

    path = toFullPath (object->getProperty (pathProperty));
    return true;
}

bool isMovablePresetFile (const juce::File& file)
{
    // Only regular files: a named pipe or a device would block whoever opens it.
    return file.getFullPathName().isNotEmpty()
           && platform::isRegularFile (file)
           && PresetPaths::isPresetFile (file)
           && ! PresetPaths::hasDefaultPresetName (file);
}
