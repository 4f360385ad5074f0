/*
 * Renders a JSON sound description to samples and encodes samples as a WAV file. Each voice is
 * checked, synthesised and added into one buffer of doubles; the ends of that buffer are then
 * blended or faded, and only after that is its level measured and scaled, because the blending
 * changes the level. Problems in the description are thrown with the voice or field they concern.
 */
#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace assets {
namespace {

using nlohmann::json;

// Only an absent key gives the fallback; a key that is present with another type, null included,
// is an error.
double Number(const json& object, const char* key, double fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw std::runtime_error(where + ": \"" + key + "\" must be a number");
    return it->get<double>();
}

// Presence is tested first, so the 0 passed on as a fallback is never returned.
double Required(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) throw std::runtime_error(where + ": \"" + key + "\" is missing");
    return Number(object, key, 0, where);
}

// One-pole filter state, run twice per sample for a 12 dB/octave slope.
struct OnePole {
    double a = 0, y1 = 0, y2 = 0;
    // Turns the cutoff into the share of the gap closed per sample: 1000 Hz at 44100 samples a
    // second gives about 0.133. A cutoff of 0 or less gives 1, which passes the input through
    // unchanged.
    explicit OnePole(double cutoff) : a(cutoff > 0 ? 1 - std::exp(-2 * std::numbers::pi * cutoff / kSampleRate) : 1) {}
    // The state carries over between calls, so a filter belongs to one voice and is called once a
    // sample, in order.
    double Low(double x) {
        y1 += a * (x - y1);
        y2 += a * (y1 - y2);
        return y2;
    }
};

// xorshift32: the same noise on every build.
struct Noise {
    uint32_t state;
    // Zero is replaced because xorshift never leaves it.
    explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to the range -1 to 1; 2147483648 becomes 0.
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Adds one voice to the mix, leaving what other voices put there. All fields are read and checked
// before the sample loop, so a voice that is refused has changed nothing.
void AddVoice(const json& voice, size_t index, std::vector<double>& mix) {
    const std::string where = "voice " + std::to_string(index);
    if (!voice.is_object()) throw std::runtime_error(where + " must be an object");
    const std::string wave = voice.value("wave", "");
    if (wave != "sine" && wave != "noise") throw std::runtime_error(where + ": \"wave\" must be \"sine\" or \"noise\"");
    const double at = Number(voice, "at", 0, where);
    const double length = Required(voice, "length", where);
    if (at < 0 || length <= 0) throw std::runtime_error(where + ": \"at\" must be >= 0 and \"length\" > 0");
    const double gain = Number(voice, "gain", 1, where);
    // Attack and release last at least one sample, as the envelope divides by both.
    const double attack = std::max(Number(voice, "attack", 0.002, where), 1.0 / kSampleRate);
    const double decay = Number(voice, "decay", 0, where);
    const double release = std::max(Number(voice, "release", 0.005, where), 1.0 / kSampleRate);
    double tremoloRate = 0, tremoloDepth = 0;
    if (auto t = voice.find("tremolo"); t != voice.end()) {
        if (!t->is_array() || t->size() != 2 || !(*t)[0].is_number() || !(*t)[1].is_number())
            throw std::runtime_error(where + ": \"tremolo\" must be [rate, depth]");
        tremoloRate = (*t)[0].get<double>();
        tremoloDepth = std::clamp((*t)[1].get<double>(), 0.0, 1.0);
    }

    double freq = 0, to = 0;
    // A single harmonic of weight 1 is a plain sine.
    std::vector<double> harmonics{1};
    if (wave == "sine") {
        freq = Required(voice, "freq", where);
        to = Number(voice, "to", freq, where);
        if (auto h = voice.find("harmonics"); h != voice.end()) {
            if (!h->is_array() || h->empty()) throw std::runtime_error(where + ": \"harmonics\" must be a list of numbers");
            harmonics.clear();
            for (const auto& v : *h) {
                if (!v.is_number()) throw std::runtime_error(where + ": \"harmonics\" must be a list of numbers");
                harmonics.push_back(v.get<double>());
            }
        }
    }
    OnePole lowpass(Number(voice, "lowpass", 0, where));
    OnePole highpass(Number(voice, "highpass", 0, where));
    // Needed because an absent highpass has cutoff 0 and passes everything: subtracting its output
    // would leave silence.
    const bool hasHighpass = voice.contains("highpass");
    // The default seed depends on the index (7, 984, 1961), so noise voices in one sound differ
    // from each other.
    Noise noise(static_cast<uint32_t>(Number(voice, "seed", 7 + index * 977, where)));

    const size_t first = static_cast<size_t>(at * kSampleRate);
    const size_t count = static_cast<size_t>(length * kSampleRate);
    double phase = 0;
    // A voice that runs past the end of the buffer is cut off there.
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double envelope = std::min(1.0, t / attack);
        // The decay starts when the attack ends, and after each further decay seconds about 37% of
        // the level is left.
        if (decay > 0 && t > attack) envelope *= std::exp(-(t - attack) / decay);
        envelope *= std::min(1.0, (length - t) / release);
        // The factor swings between 1 and 1 - depth: a depth of 0.4 dips to 0.6.
        if (tremoloDepth > 0)
            envelope *= 1 - tremoloDepth * 0.5 * (1 - std::cos(2 * std::numbers::pi * tremoloRate * t));
        double sample;
        if (wave == "sine") {
            const double f = freq + (to - freq) * (t / length);
            // The phase is summed step by step because the frequency may glide; computing it as
            // frequency times t would overshoot the target pitch.
            phase += 2 * std::numbers::pi * f / kSampleRate;
            sample = 0;
            // Entry h weighs the multiple h + 1 of the pitch, so [1, 0.5] adds the octave at half
            // strength.
            for (size_t h = 0; h < harmonics.size(); ++h) sample += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        } else {
            sample = lowpass.Low(noise.Next());
            // What the low-pass keeps is taken away, leaving the highs; with both filters set a
            // band remains.
            if (hasHighpass) sample -= highpass.Low(sample);
        }
        mix[first + i] += gain * envelope * sample;
    }
}

}  // namespace

std::vector<float> RenderSound(const json& description) {
    if (!description.is_object()) throw std::runtime_error("the description must be an object");
    const double length = Required(description, "length", "the sound");
    if (length <= 0 || length > 120) throw std::runtime_error("the sound: \"length\" must be between 0 and 120 seconds");
    const double rmsDb = Required(description, "rms", "the sound");
    const bool loop = description.value("loop", false);
    // A loop of 2 seconds folds 0.5 seconds, and one of 4 seconds or more folds 1.
    const double crossfade = loop ? std::min(1.0, length / 4) : 0;
    auto voices = description.find("voices");
    if (voices == description.end() || !voices->is_array() || voices->empty())
        throw std::runtime_error("the sound: \"voices\" must be a non-empty list");

    const size_t total = static_cast<size_t>(length * kSampleRate);
    const size_t fold = static_cast<size_t>(crossfade * kSampleRate);
    // The extra tail catches what voices play past the end, for the fold below.
    std::vector<double> mix(total + fold, 0.0);
    for (size_t i = 0; i < voices->size(); ++i) AddVoice((*voices)[i], i, mix);

    if (loop) {
        // What sounds past the end is blended into the start (equal power), so the loop has no seam.
        for (size_t i = 0; i < fold; ++i) {
            // At i = 0 the sample is wholly mix[total], the direct successor of the loop's last
            // sample.
            const double w = static_cast<double>(i) / static_cast<double>(fold) * std::numbers::pi / 2;
            mix[i] = mix[i] * std::sin(w) + mix[total + i] * std::cos(w);
        }
    } else {
        // Short fades so that neither end clicks.
        const size_t fade = std::min<size_t>(total / 4, kSampleRate / 200);
        // A fade covers at most a quarter of the sound, so the two never overlap, and the
        // outermost samples become 0.
        for (size_t i = 0; i < fade; ++i) {
            const double w = static_cast<double>(i) / static_cast<double>(fade);
            mix[i] *= w;
            mix[total - 1 - i] *= w;
        }
    }
    mix.resize(total);

    double sum = 0, peak = 0;
    for (double s : mix) {
        sum += s * s;
        peak = std::max(peak, std::abs(s));
    }
    const double rms = std::sqrt(sum / static_cast<double>(total));
    // Silence has no level to scale from; both divisions below would be by zero.
    if (rms <= 0) throw std::runtime_error("the sound is silent");
    // An rms of -20 dB asks for 0.1, so a mix measuring 0.2 is scaled by 0.5.
    double scale = std::pow(10.0, rmsDb / 20) / rms;
    // The peak ceiling outranks the requested loudness, so a spiky sound may come out quieter than
    // asked.
    scale = std::min(scale, std::pow(10.0, kPeakCeilingDb / 20) / peak);
    std::vector<float> out(total);
    for (size_t i = 0; i < total; ++i) out[i] = static_cast<float>(mix[i] * scale);
    return out;
}

// Writes a 44-byte header and then the samples, low byte first through shifts, so the host's byte
// order does not matter.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples) {
    std::vector<uint8_t> bytes;
    auto put16 = [&](uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v & 0xff));
        bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xffff);
        put16(v >> 16);
    };
    // The array size admits only four-character tags; the terminating null is left out.
    auto tag = [&](const char (&t)[5]) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    bytes.reserve(44 + dataSize);
    tag("RIFF");
    // Counts everything after this field: the other 36 header bytes and the data.
    put32(36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kSampleRate);
    // Bytes a second, bytes a frame and bits a sample must agree with one another: one 16-bit
    // channel takes 2 bytes.
    put32(kSampleRate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataSize);
    for (float s : samples) {
        // Clamping first keeps the result within -32767 to 32767; 0.5 becomes 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return bytes;
}

}  // namespace assets
