#pragma once

#include "dsp/DSPClient.h"

// A per-sample block inside a module.
class IBlock : public stk::DSPClient
{
public:
    // What one tick sees: the sample entering the block and its channel.
    struct Frame
    {
        double input = 0.0;
        int channel = 0;
    };

    using stk::DSPClient::DSPClient;
    ~IBlock() override = default;

    virtual double tick (const Frame& frame) = 0;
    virtual float lastOutput() = 0;
    virtual float auxOutput() { return 0.0f; }
};
