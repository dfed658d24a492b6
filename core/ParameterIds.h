#pragma once

#include "core/Constants.h"

#include <array>

// The parameter ids: the layout's ids, the editor's attachment ids and the "id" attributes of
// the saved state are the same strings, which hosts' projects and preset files already hold, so
// they never change. A misspelt constant fails to compile; a misspelt string literal would only
// fail when the parameter is looked up.
namespace ParameterIds
{
inline constexpr const char* dumpInfo = "kv_q482_dumpinfo_btn";
inline constexpr const char* bypass = "kv_q482_bypass_btn";
inline constexpr const char* edgeAir = "kv_q482_lpfres_sldr";
inline constexpr const char* airFrequency = "kv_q482_lpffreq_sldr";
inline constexpr const char* edgeDepth = "kv_q482_hpfres_sldr";
inline constexpr const char* depthFrequency = "kv_q482_hpffreq_sldr";
inline constexpr const char* foundation = "kv_q482_lpfgain_sldr";
inline constexpr const char* highBloom = "kv_q482_hpfgain_sldr";

// The 700 Hz band keeps the gain id it was published with (750 in the id).
inline constexpr const char* bandGain125 = "kv_q482_125hz_sldr";
inline constexpr const char* bandGain175 = "kv_q482_175hz_sldr";
inline constexpr const char* bandGain250 = "kv_q482_250hz_sldr";
inline constexpr const char* bandGain350 = "kv_q482_350hz_sldr";
inline constexpr const char* bandGain500 = "kv_q482_500hz_sldr";
inline constexpr const char* bandGain700 = "kv_q482_750hz_sldr";
inline constexpr const char* bandGain1000 = "kv_q482_1000hz_sldr";
inline constexpr const char* bandGain1400 = "kv_q482_1400hz_sldr";
inline constexpr const char* bandGain2000 = "kv_q482_2000hz_sldr";
inline constexpr const char* bandGain2800 = "kv_q482_2800hz_sldr";
inline constexpr const char* bandGain4000 = "kv_q482_4000hz_sldr";
inline constexpr const char* bandGain5600 = "kv_q482_5600hz_sldr";

inline constexpr const char* split = "kv_q482_split_btn";
inline constexpr const char* blend = "kv_q482_mix_sldr";
inline constexpr const char* modeA = "kv_q482_a_btn";
inline constexpr const char* modeB = "kv_q482_b_btn";
inline constexpr const char* modeC = "kv_q482_c_btn";
inline constexpr const char* modeRandom = "kv_q482_rand_btn";
inline constexpr const char* deltaVol = "kv_q482_outgain_sldr";
inline constexpr const char* mainOut = "kv_q482_mainout_sldr";
inline constexpr const char* timeL = "kv_q482_ldelay_sldr";
inline constexpr const char* timeR = "kv_q482_rdelay_sldr";
inline constexpr const char* floorNoise = "kv_q482_noise_btn";
inline constexpr const char* focus = "kv_q482_tilt_sldr";

inline constexpr const char* bandMute125 = "kv_q482_125_btn";
inline constexpr const char* bandMute175 = "kv_q482_175_btn";
inline constexpr const char* bandMute250 = "kv_q482_250_btn";
inline constexpr const char* bandMute350 = "kv_q482_350_btn";
inline constexpr const char* bandMute500 = "kv_q482_500_btn";
inline constexpr const char* bandMute700 = "kv_q482_700_btn";
inline constexpr const char* bandMute1000 = "kv_q482_1000_btn";
inline constexpr const char* bandMute1400 = "kv_q482_1400_btn";
inline constexpr const char* bandMute2000 = "kv_q482_2000_btn";
inline constexpr const char* bandMute2800 = "kv_q482_2800_btn";
inline constexpr const char* bandMute4000 = "kv_q482_4000_btn";
inline constexpr const char* bandMute5600 = "kv_q482_5600_btn";

inline constexpr const char* oversampling = "kv_q482_os_btn";
inline constexpr const char* oversamplingType = "kv_q482_ostype_sldr";
inline constexpr const char* polarityFlip = "kv_q482_phaseflip_btn";
inline constexpr const char* density = "kv_q482_drive_sldr";
inline constexpr const char* timeLOn = "kv_q482_ldelayact_btn";
inline constexpr const char* timeROn = "kv_q482_rdelayact_btn";
inline constexpr const char* tx = "kv_q482_tx_sldr";
inline constexpr const char* airOn = "kv_q482_lpfact_btn";
inline constexpr const char* depthOn = "kv_q482_hpfact_btn";
inline constexpr const char* parDelta = "kv_q482_sum_btn";

constexpr int numParameters = 54;

// Band gains and mute switches in rising band order (index 0 is the 125 Hz band).
inline constexpr std::array<const char*, (size_t) numBands> bandGains {
    bandGain125, bandGain175, bandGain250, bandGain350, bandGain500, bandGain700,
    bandGain1000, bandGain1400, bandGain2000, bandGain2800, bandGain4000, bandGain5600
};

inline constexpr std::array<const char*, (size_t) numBands> bandMutes {
    bandMute125, bandMute175, bandMute250, bandMute350, bandMute500, bandMute700,
    bandMute1000, bandMute1400, bandMute2000, bandMute2800, bandMute4000, bandMute5600
};

// Every id in layout order: the order hosts list the parameters in.
inline constexpr std::array<const char*, numParameters> inLayoutOrder {
    dumpInfo, bypass, edgeAir, airFrequency, edgeDepth, depthFrequency, foundation, highBloom,
    bandGain125, bandGain175, bandGain250, bandGain350, bandGain500, bandGain700,
    bandGain1000, bandGain1400, bandGain2000, bandGain2800, bandGain4000, bandGain5600,
    split, blend, modeA, modeB, modeC, modeRandom, deltaVol, mainOut, timeL, timeR, floorNoise, focus,
    bandMute125, bandMute175, bandMute250, bandMute350, bandMute500, bandMute700,
    bandMute1000, bandMute1400, bandMute2000, bandMute2800, bandMute4000, bandMute5600,
    oversampling, oversamplingType, polarityFlip, density, timeLOn, timeROn, tx, airOn, depthOn, parDelta
};
} // namespace ParameterIds

// The processor's timer that turns parameter changes into the modified mark. The preset panel
// starts and stops it; the processor's listener and timer callback test for it.
constexpr int changeTrackingTimerId = 0;
constexpr int changeTrackingIntervalMs = 1000;
