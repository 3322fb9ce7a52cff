// Synthesises the game's sound effects from oscillators, noise, envelopes and filters and
// writes them as 16-bit mono WAVE files at 22050 samples per second: soundgen <folder>
// writes <folder>/0.wv to <folder>/10.wv. Everything is deterministic, so every build
// makes the same files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double RATE = 22050.0;
constexpr double TAU = 2.0 * std::numbers::pi;
constexpr double FULL_SCALE = 32000.0;  // peaks just below the limit: the mixer divides by 6

using Signal = std::vector<double>;

int samplesFor(double seconds) { return static_cast<int>(seconds * RATE); }
double timeOf(int i) { return i / RATE; }

// A small deterministic noise source (xorshift), uniform in [-1, 1).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state;
};

// One-pole low-pass whose cutoff may change every sample.
class LowPass {
public:
    double step(double x, double cutoffHz) {
        const double a = 1.0 - std::exp(-TAU * cutoffHz / RATE);
        y += a * (x - y);
        return y;
    }

private:
    double y = 0;
};

// Two-pole resonant band-pass (state-variable filter).
class BandPass {
public:
    double step(double x, double centreHz, double q) {
        const double f = 2.0 * std::sin(std::numbers::pi * centreHz / RATE);
        low += f * band;
        const double high = x - low - band / q;
        band += f * high;
        return band;
    }

private:
    double low = 0, band = 0;
};

// Attack-decay envelope: linear rise over `attack` seconds, then exponential fall with
// the time constant `decay`.
double attackDecay(double t, double attack, double decay) {
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Fades the last `seconds` of a one-shot sound to silence so it ends without a click.
void fadeOut(Signal& s, double seconds) {
    const int n = std::min(samplesFor(seconds), static_cast<int>(s.size()));
    for (int i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<double>(i) / n;
}

void normalise(Signal& s) {
    double peak = 0;
    for (double v : s)
        peak = std::max(peak, std::abs(v));
    if (peak > 0) {
        for (double& v : s)
            v *= FULL_SCALE / peak;
    }
}

// A band-limited sawtooth of the given phase (in cycles), with partials up to `limitHz`.
double sawtooth(double phaseCycles, double freq, double limitHz) {
    double v = 0;
    for (int n = 1; n * freq < limitHz; ++n)
        v += std::sin(TAU * n * phaseCycles) / n;
    return v;
}

// 0: a frog's croak, "rib-bit": a buzzy glottal pulse through two formants.
Signal croak() {
    Signal s(samplesFor(0.55));
    BandPass f1, f2;
    double phase = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const double t = timeOf(i);
        const bool first = t < 0.2;
        const double syllable = first ? t : t - 0.27;
        const double len = first ? 0.2 : 0.28;
        if (syllable < 0 || syllable > len) {
            s[i] = 0.7 * f1.step(0, 450, 6) + 0.4 * f2.step(0, 1300, 8);
            continue;
        }
        const double pitch = (first ? 150 : 135) - 40 * syllable / len;
        phase += pitch / RATE;
        // Narrow pulses with a 30 Hz rattle give the croak its grain.
        const double pulse = std::pow(0.5 + 0.5 * std::cos(TAU * phase), 12);
        const double rattle = 0.6 + 0.4 * std::sin(TAU * 30 * syllable);
        const double env = std::sin(std::numbers::pi * syllable / len);
        const double src = pulse * rattle * env;
        s[i] = 0.7 * f1.step(src, 450, 6) + 0.4 * f2.step(src, 1300, 8);
    }
    fadeOut(s, 0.02);
    normalise(s);
    return s;
}

// A brass-like note: harmonics that brighten as the note swells, with a little vibrato.
void addBrass(Signal& s, double start, double length, double freq, double gain) {
    const int from = samplesFor(start);
    const int count = samplesFor(length);
    double phase = 0;
    for (int i = 0; i < count && from + i < static_cast<int>(s.size()); ++i) {
        const double t = timeOf(i);
        const double env = std::min(1.0, t / 0.03) * std::exp(-t / (length * 1.5)) *
                           std::min(1.0, (length - t) / 0.04);
        const double vib = 1.0 + 0.004 * std::sin(TAU * 5.5 * t) * std::min(1.0, t / 0.3);
        phase += freq * vib / RATE;
        double v = 0;
        for (int n = 1; n <= 10 && n * freq < 9000; ++n) {
            v += std::pow(env, 0.5 + 0.25 * n) * std::sin(TAU * n * phase) / n;
        }
        s[from + i] += gain * v;
    }
}

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// 1: the fanfare for a new high score: a call of three short notes and a rising run,
// then a held major chord.
Signal fanfare() {
    Signal s(samplesFor(4.0));
    struct Note {
        double start, length;
        int pitch;
    };
    const Note call[] = {{0.00, 0.14, 67}, {0.16, 0.14, 67}, {0.32, 0.14, 67}, {0.48, 0.45, 72},
                         {0.96, 0.20, 67}, {1.20, 0.20, 72}, {1.44, 0.20, 76}, {1.68, 2.25, 79}};
    for (const Note& n : call)
        addBrass(s, n.start, n.length, noteHz(n.pitch), 1.0);
    for (int pitch : {60, 64, 67, 72})
        addBrass(s, 1.68, 2.25, noteHz(pitch), 0.45);
    fadeOut(s, 0.05);
    normalise(s);
    return s;
}

// 2: the bee's buzz, a seamless loop of half a second: every frequency in it completes a
// whole number of cycles in the loop, so its end runs straight into its start.
Signal buzz() {
    const int n = samplesFor(0.5);
    Signal s(n);
    for (int i = 0; i < n; ++i) {
        const double t = timeOf(i);
        // A 220 Hz wing beat wobbling by 8 Hz six times a second; the phase returns to its
        // start every half second. It starts mid-ramp, away from the sawtooth's edge, so the
        // loop's two ends meet on a smooth slope.
        const double phase = 0.5 + 220 * t + 8 * std::sin(TAU * 6 * t) / (TAU * 6);
        const double amp = 0.8 + 0.2 * std::sin(TAU * 4 * t);
        s[i] = amp * (sawtooth(phase, 220, 6000) + 0.4 * std::sin(TAU * 2 * phase + 0.5));
    }
    normalise(s);
    return s;
}

// 3: an explosion: a thump and noise whose brightness and level die away over two seconds.
Signal explosion() {
    Signal s(samplesFor(2.0));
    Noise noise(0x2545F491u);
    LowPass body, rumble;
    double thumpPhase = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const double t = timeOf(i);
        const double cutoff = 150 + 4500 * std::exp(-t / 0.25);
        const double crackle = body.step(noise.next(), cutoff);
        const double low = rumble.step(noise.next(), 120);
        thumpPhase += (35 + 50 * std::exp(-t / 0.12)) / RATE;
        const double thump = std::sin(TAU * thumpPhase) * std::exp(-t / 0.3);
        s[i] = attackDecay(t, 0.004, 0.45) * (1.6 * crackle + 3.0 * low) + 0.9 * thump;
    }
    fadeOut(s, 0.3);
    normalise(s);
    return s;
}

// 4: an electric zap: a harsh chirp falling fast, chopped by random sparks.
Signal zap() {
    Signal s(samplesFor(0.45));
    Noise noise(0x9E3779B9u);
    double phase = 0;
    double spark = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const double t = timeOf(i);
        const double freq = 90 + 1600 * std::exp(-t / 0.06) + 40 * std::sin(TAU * 60 * t);
        phase += freq / RATE;
        const double square = std::sin(TAU * phase) > 0 ? 1.0 : -1.0;
        if (i % 120 == 0)
            spark = noise.next() > 0.2 ? 1.0 : 0.3;  // crackling on and off
        const double buzzRing = square * std::sin(TAU * 2300 * t);
        s[i] = attackDecay(t, 0.002, 0.12) * spark *
               (0.6 * square + 0.5 * buzzRing + 0.3 * noise.next());
    }
    fadeOut(s, 0.03);
    normalise(s);
    return s;
}

// 5: the shot: a click and a quick falling "pew".
Signal shot() {
    Signal s(samplesFor(0.22));
    Noise noise(0x1234567u);
    LowPass click;
    double phase = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const double t = timeOf(i);
        phase += (350 + 1700 * std::exp(-t / 0.04)) / RATE;
        const double tone = std::sin(TAU * phase) + 0.3 * std::sin(2 * TAU * phase);
        const double burst = click.step(noise.next(), 5000) * std::exp(-t / 0.006);
        s[i] = attackDecay(t, 0.001, 0.06) * tone + 2.0 * burst;
    }
    fadeOut(s, 0.02);
    normalise(s);
    return s;
}

// 6: a falling whistle: a pure tone gliding down an octave and more, with breath.
Signal whistle() {
    Signal s(samplesFor(1.3));
    Noise noise(0xCAFEBABEu);
    BandPass breath;
    double phase = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const double t = timeOf(i);
        const double freq =
            2200 * std::pow(2.0, -1.6 * t / 1.3) * (1 + 0.006 * std::sin(TAU * 7 * t));
        phase += freq / RATE;
        const double env = std::min(1.0, t / 0.08) * std::min(1.0, (1.3 - t) / 0.25);
        s[i] = env * (std::sin(TAU * phase) + 0.08 * breath.step(noise.next(), freq, 10));
    }
    normalise(s);
    return s;
}

// 7: a deep hum, a seamless loop of one second: partials on whole hertz, beating slowly.
Signal hum() {
    const int n = samplesFor(1.0);
    Signal s(n);
    for (int i = 0; i < n; ++i) {
        const double t = timeOf(i);
        const double swell = 0.85 + 0.15 * std::sin(TAU * 2 * t);
        s[i] = swell * (std::sin(TAU * 55 * t) + 0.8 * std::sin(TAU * 56 * t + 1.0) +
                        0.5 * std::sin(TAU * 110 * t + 0.3) + 0.25 * std::sin(TAU * 165 * t + 2.0) +
                        0.12 * std::sin(TAU * 221 * t));
    }
    normalise(s);
    return s;
}

// 8: a gong: inharmonic partials, each dying at its own pace, after a soft mallet strike.
Signal gong() {
    Signal s(samplesFor(2.2));
    Noise noise(0x51ED270Bu);
    LowPass mallet;
    struct Partial {
        double ratio, gain, decay;
    };
    const Partial partials[] = {{1.00, 1.0, 1.4},  {1.52, 0.7, 1.1},  {2.11, 0.55, 0.9},
                                {2.63, 0.4, 0.7},  {3.07, 0.35, 0.6}, {3.89, 0.25, 0.45},
                                {4.72, 0.2, 0.35}, {5.93, 0.12, 0.25}};
    const double base = 150;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const double t = timeOf(i);
        double v = 0;
        for (const Partial& p : partials) {
            // The partials swell in one after another and sag a little in pitch, as metal does.
            const double bloom = std::min(1.0, t / (0.01 + 0.02 * p.ratio));
            v += p.gain * bloom * std::exp(-t / p.decay) *
                 std::sin(TAU * base * p.ratio * t * (1 - 0.002 * t));
        }
        v += 0.8 * mallet.step(noise.next(), 1500) * std::exp(-t / 0.02);
        s[i] = v;
    }
    fadeOut(s, 0.4);
    normalise(s);
    return s;
}

// 9: a very short tick for the bonus count.
Signal tick() {
    Signal s(samplesFor(0.015));
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const double t = timeOf(i);
        s[i] = std::exp(-t / 0.003) * (std::sin(TAU * 3200 * t) + 0.5 * std::sin(TAU * 5100 * t));
    }
    fadeOut(s, 0.003);
    normalise(s);
    return s;
}

// 10: a soft plop: a bubble whose pitch springs up as it dies.
Signal plop() {
    Signal s(samplesFor(0.2));
    LowPass soft;
    double phase = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const double t = timeOf(i);
        phase += (250 + 650 * (1 - std::exp(-t / 0.03))) / RATE;
        s[i] = soft.step(attackDecay(t, 0.003, 0.04) * std::sin(TAU * phase), 2500);
    }
    fadeOut(s, 0.03);
    normalise(s);
    return s;
}

void putLE(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

// Canonical 44-byte RIFF WAVE header followed by the samples.
bool writeWave(const std::string& path, const Signal& s) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::vector<unsigned char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    putLE(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLE(out, 16, 4);     // format chunk size
    putLE(out, 1, 2);      // PCM
    putLE(out, 1, 2);      // mono
    putLE(out, 22050, 4);  // samples per second
    putLE(out, 44100, 4);  // bytes per second
    putLE(out, 2, 2);      // block alignment
    putLE(out, 16, 2);     // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLE(out, dataBytes, 4);
    for (double v : s) {
        const long q = std::lround(std::clamp(v, -32767.0, 32767.0));
        putLE(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFF, 2);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    using Maker = Signal (*)();
    const Maker makers[11] = {croak,   fanfare, buzz, explosion, zap, shot,
                              whistle, hum,     gong, tick,      plop};
    for (int i = 0; i < 11; ++i) {
        const std::string path = std::string(argv[1]) + "/" + std::to_string(i) + ".wv";
        if (!writeWave(path, makers[i]())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
