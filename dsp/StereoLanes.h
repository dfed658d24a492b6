#pragma once

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define Q482_STEREO_LANES_SSE2 1
#else
#define Q482_STEREO_LANES_SSE2 0
#endif

#include <cstdint>
#include <cstring>

// The two channels of a stereo sample as the two lanes of one register of doubles (SSE2, the
// x86-64 baseline; plain doubles elsewhere). Every operation is one IEEE operation per lane, so
// a lane computes exactly what the same expression computes on a scalar double.
struct StereoLanes
{
#if Q482_STEREO_LANES_SSE2
    __m128d v;

    // clang-format off
    static StereoLanes load (double left, double right) noexcept  { return { _mm_set_pd (right, left) }; }
    static StereoLanes broadcast (double value) noexcept          { return { _mm_set1_pd (value) }; }
    static StereoLanes loadPair (const double* pair) noexcept     { return { _mm_loadu_pd (pair) }; }
    // clang-format on

    // All bits of a lane set where the flag is true: and-ing keeps that lane, clears the other.
    static StereoLanes mask (bool left, bool right) noexcept
    {
        return { _mm_castsi128_pd (_mm_set_epi64x (right ? -1 : 0, left ? -1 : 0)) };
    }

    void storePair (double* pair) const noexcept { _mm_storeu_pd (pair, v); }
    // clang-format off
    double left() const noexcept  { return _mm_cvtsd_f64 (v); }
    // clang-format on
    double right() const noexcept { return _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v)); }

    friend StereoLanes operator+ (StereoLanes a, StereoLanes b) noexcept { return { _mm_add_pd (a.v, b.v) }; }
    friend StereoLanes operator- (StereoLanes a, StereoLanes b) noexcept { return { _mm_sub_pd (a.v, b.v) }; }
    friend StereoLanes operator* (StereoLanes a, StereoLanes b) noexcept { return { _mm_mul_pd (a.v, b.v) }; }
    friend StereoLanes operator& (StereoLanes a, StereoLanes b) noexcept { return { _mm_and_pd (a.v, b.v) }; }
#else
    double l, r;

    // clang-format off
    static StereoLanes load (double left, double right) noexcept  { return { left, right }; }
    static StereoLanes broadcast (double value) noexcept          { return { value, value }; }
    static StereoLanes loadPair (const double* pair) noexcept     { return { pair[0], pair[1] }; }
    // clang-format on

    static StereoLanes mask (bool left, bool right) noexcept
    {
        return { left ? allBits() : 0.0, right ? allBits() : 0.0 };
    }

    // clang-format off
    void storePair (double* pair) const noexcept { pair[0] = l; pair[1] = r; }
    double left() const noexcept  { return l; }
    // clang-format on
    double right() const noexcept { return r; }

    friend StereoLanes operator+ (StereoLanes a, StereoLanes b) noexcept { return { a.l + b.l, a.r + b.r }; }
    friend StereoLanes operator- (StereoLanes a, StereoLanes b) noexcept { return { a.l - b.l, a.r - b.r }; }
    friend StereoLanes operator* (StereoLanes a, StereoLanes b) noexcept { return { a.l * b.l, a.r * b.r }; }
    friend StereoLanes operator& (StereoLanes a, StereoLanes b) noexcept { return { andBits (a.l, b.l), andBits (a.r, b.r) }; }

private:
    static double allBits() noexcept { return fromBits (~std::uint64_t (0)); }
    static double andBits (double a, double b) noexcept { return fromBits (toBits (a) & toBits (b)); }

    static std::uint64_t toBits (double value) noexcept
    {
        std::uint64_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        return bits;
    }

    static double fromBits (std::uint64_t bits) noexcept
    {
        double value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }
#endif
};
