// Decodes every sound the build ships (rendered from art/Audio) and checks its format, length,
// level and ends.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Decode walks the chunks of a WAV file and returns its first channel, from which the first test
// works out length, peak, RMS level and the values at both ends. That test also gathers levels
// over the whole table, to compare effects with each other and with the loops once all are read.
// The second test compares file names only: the sound descriptions under art against the rendered
// files.
struct Pcm {
    int rate = 0, bits = 0, channels = 0;
    std::vector<int16_t> samples;  // the first channel
};

// Reads a little-endian number of up to four bytes, starting from its highest byte: 44 AC in hex
// gives 0xAC44, which is 44100. Reading past the end throws, through at().
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
    return v;
}

// A RIFF/WAVE file of 16-bit PCM; nullopt (with the reason) for anything else.
std::optional<Pcm> Decode(const fs::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The size is tested first so that neither comparison reads past the end of a short file.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        why = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Pcm pcm;
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(reinterpret_cast<const char*>(b.data() + at), 4);
        const size_t size = Le(b, at + 4, 4);
        // A chunk that claims more bytes than the file holds ends the search, and the reason is
        // then chosen after the loop.
        if (at + 8 + size > b.size()) break;
        if (id == "fmt " && size >= 16) {
            // The chunk's body starts 8 bytes in, after its id and size. Format tag 1 is plain
            // PCM.
            if (Le(b, at + 8, 2) != 1) {
                why = "not PCM";
                return std::nullopt;
            }
            pcm.channels = static_cast<int>(Le(b, at + 10, 2));
            pcm.rate = static_cast<int>(Le(b, at + 12, 4));
            pcm.bits = static_cast<int>(Le(b, at + 22, 2));
            format = true;
        } else if (id == "data" && format && pcm.bits == 16 && pcm.channels > 0) {
            // A frame holds one 2-byte sample per channel, so stepping by frames keeps the first
            // channel: in stereo, bytes 0, 4, 8 and so on. An incomplete last frame is dropped.
            const size_t frame = 2 * static_cast<size_t>(pcm.channels);
            for (size_t i = 0; i + frame <= size; i += frame)
                pcm.samples.push_back(static_cast<int16_t>(Le(b, at + 8 + i, 2)));
            return pcm;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a chunk of size 5
        // takes 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    why = format ? "no 16-bit data" : "no format chunk";
    return std::nullopt;
}

// Decibels relative to 16-bit full scale: 32768 gives 0 and 16384 about -6. The lower bound keeps
// silence from reaching the logarithm as zero.
double Db(double level) { return 20 * std::log10(std::max(level, 1e-9) / 32768.0); }

// The loop flag decides how the ends are checked and which group the sound's level is compared in.
struct Expected {
    const char* path;  // under Resources/
    double minSeconds, maxSeconds;
    bool loop;
};

const Expected kSounds[] = {
    {"Audio/AnNiu1Clip.wav", 0.03, 0.3, false},
    {"Audio/AnNiu3Clip.wav", 0.05, 0.4, false},
    {"Audio/GetClip.wav", 0.2, 1.0, false},
    {"Audio/KaiMenClip.wav", 0.5, 2.5, false},
    {"Audio/SuccessClip.wav", 0.3, 1.2, false},
    {"Audio/WrongClip.wav", 0.15, 0.8, false},
    {"Audio/Ambience/Clock.wav", 4, 30, true},
    {"Audio/Ambience/RoomTone.wav", 4, 30, true},
    {"Audio/Ambience/Wind.wav", 4, 30, true},
    {"Audio/Ambience/HomeTheme.wav", 8, 60, true},
    {"Audio/Ambience/Darkroom.wav", 4, 30, true},
    {"Audio/Ambience/Florist.wav", 4, 30, true},
    {"Audio/Ambience/ChemLab.wav", 4, 30, true},
    {"Audio/Ambience/Parlour.wav", 4, 30, true},
    {"Audio/Ambience/Train.wav", 4, 30, true},
};

const fs::path kGenerated = fs::path(LR_GENERATED_ASSETS_DIR) / "Resources";

TEST(ShippedSounds, EachIs44kHz16BitWithinItsLengthUnderTheCeilingAudibleAndCleanAtItsEnds) {
    std::map<std::string, double> effectRms, loopRms;
    for (const auto& e : kSounds) {
        SCOPED_TRACE(e.path);
        std::string why;
        auto pcm = Decode(kGenerated / e.path, why);
        ASSERT_TRUE(pcm) << why;
        EXPECT_EQ(pcm->rate, 44100);
        EXPECT_EQ(pcm->bits, 16);
        // The division for the RMS and the reads of the first and last sample below need at least
        // one sample.
        ASSERT_FALSE(pcm->samples.empty());
        const double seconds = static_cast<double>(pcm->samples.size()) / pcm->rate;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);
        double peak = 0, sum = 0;
        for (int16_t s : pcm->samples) {
            peak = std::max(peak, std::abs(static_cast<double>(s)));
            sum += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(sum / static_cast<double>(pcm->samples.size()));
        // A ceiling of -1 dB allows a peak of about 29204 out of 32768.
        EXPECT_LE(Db(peak), -1.0);
        EXPECT_GE(Db(rms), -45.0) << "too quiet to hear";
        const int first = pcm->samples.front(), last = pcm->samples.back();
        if (e.loop) {
            // A loop goes from its last sample straight to its first, so the step between them
            // matters, not their distance from zero. One-shot sounds start and end in silence, so
            // theirs must be near zero.
            EXPECT_LE(std::abs(last - first), 650) << "the loop jumps where it starts again";
            loopRms[e.path] = Db(rms);
        } else {
            EXPECT_LE(std::abs(first), 100) << "not faded in";
            EXPECT_LE(std::abs(last), 100) << "not faded out";
            effectRms[e.path] = Db(rms);
        }
    }
    auto [quiet, loud] = std::minmax_element(effectRms.begin(), effectRms.end(),
                                             [](auto& a, auto& b) { return a.second < b.second; });
    // The levels are already in decibels, so their difference is a ratio: the loudest effect may
    // be at most 3 dB above the quietest.
    EXPECT_LE(loud->second - quiet->second, 3.0) << quiet->first << " against " << loud->first;
    for (auto& [path, level] : loopRms) EXPECT_LT(level, quiet->second) << path << " is no quieter than the effects";
}

TEST(ShippedSounds, EverySoundIsRenderedFromASourceAndNoneIsShippedWithoutOne) {
    std::set<std::string> sources, rendered;
    const fs::path art = fs::path(LR_ASSETS_DIR).parent_path() / "art";
    for (auto& f : fs::recursive_directory_iterator(art / "Audio")) {
        std::string rel = fs::relative(f.path(), art).generic_string();
        // The 11 characters cut off are ".sound.json": "Audio/GetClip.sound.json" becomes
        // "Audio/GetClip.wav", the same form as the rendered paths below.
        if (rel.ends_with(".sound.json")) sources.insert(rel.substr(0, rel.size() - 11) + ".wav");
    }
    for (auto& f : fs::recursive_directory_iterator(kGenerated / "Audio"))
        if (f.is_regular_file()) rendered.insert(fs::relative(f.path(), kGenerated).generic_string());
    EXPECT_EQ(sources, rendered);
    for (const auto& e : kSounds) EXPECT_TRUE(rendered.count(e.path)) << e.path;
    const fs::path committed = fs::path(LR_ASSETS_DIR) / "Resources" / "Audio";
    // Iterating over a missing folder throws, and having no such folder is a valid state here.
    if (fs::exists(committed))
        for (auto& f : fs::recursive_directory_iterator(committed))
            ADD_FAILURE() << f.path() << " is shipped without a source";
}

}  // namespace
