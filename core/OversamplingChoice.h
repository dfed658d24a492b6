#pragma once

// Which road the saturation stage takes, which toolkit oversampler it uses and the latency
// (whole host samples) that road adds.
struct OversamplingChoice
{
    enum class Path
    {
        none, // OS SW on with an OS Type the layout cannot produce: saturation is skipped
        baseRate,
        toolkit,
        own
    };

    Path path = Path::baseRate;
    int index = 0;
    int latency = 0;

    bool operator== (const OversamplingChoice& other) const noexcept
    {
        return path == other.path && index == other.index && latency == other.latency;
    }

    bool operator!= (const OversamplingChoice& other) const noexcept { return ! operator== (other); }
};
