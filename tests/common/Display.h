#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
#include <dlfcn.h>
#endif

namespace testsupport
{
// True when an X display (Xvfb in CI) is there for real windows, focus and mouse events.
inline bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

// The toolkit installs its X error handler only in stand-alone applications; under Xvfb without a
// window manager some window properties fail harmlessly, and Xlib's default handler would exit.
inline void tolerateXErrors()
{
#if JUCE_LINUX || JUCE_BSD
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    if (auto* x11 = ::dlopen ("libX11.so.6", RTLD_NOW | RTLD_NOLOAD))
        if (auto setHandler = reinterpret_cast<SetHandler> (::dlsym (x11, "XSetErrorHandler")))
            setHandler ([] (void*, void*) { return 0; });
#endif
}
} // namespace testsupport
