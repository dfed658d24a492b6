#pragma once

#include "dsp/DSPClient.h"

#include <cmath>

// One-pole low-pass y = (1 - a) x + a y. Its owner sets a = exp(-2 pi f / rate) and runs the
// step inline.
class OnePoleLP : public stk::DSPClient
{
public:
    using stk::DSPClient::DSPClient;
    ~OnePoleLP() override = default;

    static float coefficientFor (double cornerHz, double rate) noexcept
    {
        return (float) std::exp (-2.0 * 3.141592653589793 * cornerHz / rate);
    }

    float step (float x) noexcept
    {
        y = (1.0f - a) * x + a * y;
        return y;
    }

    float a = 1.0f;
    float y = 0.0f;
};
