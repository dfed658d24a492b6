#pragma once

#include "dsp/DSPClient.h"

// A processing module with a reset and an optional update step.
class AbsModule : public stk::DSPClient
{
public:
    using stk::DSPClient::DSPClient;
    ~AbsModule() override = default;

    virtual void reset() = 0;
    virtual void update() {}
};
