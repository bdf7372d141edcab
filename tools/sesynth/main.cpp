// Synthesises the sub counter's four effect sounds as short 16-bit mono WAV files: a rising
// two-note chime for a start, a soft blip for a change, a falling three-note chime for an end or
// a clear, and a short tick for a selection move. Each note is a sine with a little of its
// octave and fifth, a few milliseconds of attack and an exponential decay, so that nothing clicks.
// The files it writes are committed under resources/sounds/.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 22050;
constexpr double Pi = 3.14159265358979323846;

struct TNote {
    double StartSec;
    double FrequencyHz;
    double DurationSec;
    double Level;
    double DecayPerSec;
};

std::vector<double> Render(const std::vector<TNote>& notes, double totalSec) {
    std::vector<double> mix(static_cast<std::size_t>(totalSec * SampleRate), 0.0);
    for (const TNote& note : notes) {
        const auto first = static_cast<std::size_t>(note.StartSec * SampleRate);
        const auto count = static_cast<std::size_t>(note.DurationSec * SampleRate);
        for (std::size_t k = 0; k < count && first + k < mix.size(); ++k) {
            const double t = static_cast<double>(k) / SampleRate;
            const double attack = std::min(1.0, t / 0.004);
            const double release = std::min(1.0, (note.DurationSec - t) / 0.010);
            const double envelope = attack * release * std::exp(-note.DecayPerSec * t);
            const double w = 2.0 * Pi * note.FrequencyHz * t;
            const double tone = std::sin(w) + 0.25 * std::sin(2.0 * w) + 0.08 * std::sin(3.0 * w);
            mix[first + k] += note.Level * envelope * tone;
        }
    }
    return mix;
}

void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::string& path, const std::vector<double>& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, SampleRate);
    Put32(out, SampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (const double s : samples) {
        const double clipped = std::max(-1.0, std::min(1.0, s));
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32000.0))));
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    // E6 and A6 rising; A6, E6, A5 falling; C7 blip; a high tick.
    const struct {
        const char* Name;
        std::vector<TNote> Notes;
        double TotalSec;
    } sounds[] = {
        {"se_countstart.wav", {{0.0, 1318.5, 0.12, 0.35, 18}, {0.09, 1760.0, 0.22, 0.35, 12}}, 0.32},
        {"se_countupdown.wav", {{0.0, 2093.0, 0.07, 0.32, 40}}, 0.08},
        {"se_countend.wav",
         {{0.0, 1760.0, 0.12, 0.32, 16}, {0.10, 1318.5, 0.12, 0.32, 16}, {0.20, 880.0, 0.26, 0.36, 9}},
         0.47},
        {"se_coursormove.wav", {{0.0, 2637.0, 0.03, 0.22, 90}}, 0.035},
    };
    for (const auto& sound : sounds) {
        const std::string path = folder + "/" + sound.Name;
        if (!WriteWav(path, Render(sound.Notes, sound.TotalSec))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
