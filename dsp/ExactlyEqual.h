#pragma once

#include <functional>

// A floating-point comparison that is meant to be exact: a stored value read back, a setting
// compared with the one applied, a smoother that has landed on its target. Spelled this way so
// that -Wfloat-equal still points at any == or != between computed values that is not meant.
template <typename T>
constexpr bool exactlyEqual (T a, T b) noexcept
{
    return std::equal_to<T>() (a, b);
}
