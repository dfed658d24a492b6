#pragma once

#include "dsp/DSPClient.h"

// A voltage-controlled-style filter model: cut-off and resonance set per sample.
class VCFilter : public stk::DSPClient
{
public:
    using stk::DSPClient::DSPClient;
    ~VCFilter() override = default;

    virtual void reset() = 0;
    virtual void setParams (double cutoffHz, double resonance) = 0;
    virtual float tick (float input) = 0;
    virtual float highpass() { return 0.0f; }
    virtual float bandpass() { return 0.0f; }
    virtual float notch() { return 0.0f; }
};
