#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Helpers shared by the preset manager's source files.
namespace MPresetManagerDetail
{
// Only a component on screen can take the focus; asking otherwise does nothing useful.
inline void takeFocus (juce::Component& component)
{
    if (component.isShowing())
        component.grabKeyboardFocus();
}
} // namespace MPresetManagerDetail
