// Renders a sound description (*.sound.json) into mono samples: tones and filtered noise, each with
// its own envelope, mixed, brought to a target loudness with the peak kept under a ceiling, and
// either faded at both ends or folded into a seamless loop.
//
//     {"length": 0.5, "rms": -22, "loop": false, "voices": [
//       {"wave": "sine", "at": 0, "length": 0.4, "freq": 1318.5, "to": 1318.5,
//        "harmonics": [1, 0.2], "gain": 1, "attack": 0.004, "decay": 0.15, "release": 0.05,
//        "tremolo": [0.5, 0.3]},
//       {"wave": "noise", "at": 0, "length": 0.02, "lowpass": 3000, "highpass": 300, ...}]}
//
// Times are in seconds, frequencies in Hz, "rms" in dB below full scale. "decay" is the time
// constant of an exponential fall after the attack (0: none); "release" a linear fade at the
// voice's end; "tremolo" [rate Hz, depth 0..1] a slow swell. "to" glides the pitch over the voice.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assets {

constexpr int kSampleRate = 44100;
constexpr double kPeakCeilingDb = -1.5;  // below the -1 dBFS limit, with room for rounding

// Throws std::runtime_error naming the key (and the voice) that is missing or wrong.
std::vector<float> RenderSound(const nlohmann::json& description);

// 16-bit PCM mono WAV bytes at kSampleRate.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples);

}  // namespace assets
