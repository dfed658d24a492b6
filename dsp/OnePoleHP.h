#pragma once

#include "dsp/DSPClient.h"

// One-pole high-pass: the input minus a one-pole low-pass of it.
class OnePoleHP : public stk::DSPClient
{
public:
    using stk::DSPClient::DSPClient;
    ~OnePoleHP() override = default;

    float step (float x) noexcept
    {
        lp = (1.0f - a) * x + a * lp;
        return x - lp;
    }

    float a = 1.0f;
    float lp = 0.0f;
};
