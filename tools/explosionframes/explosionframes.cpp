// explosionframes OUTDIR
// Draws the eight frames of the game's explosion, GameExplode1.bmp to GameExplode8.bmp:
// a fireball that flashes up white-hot, swells into rolling orange flame, burns out from
// the inside into a thin red ring and fades, while sparks fly out and fall. The frames
// are ORed onto the playfield, so black is "nothing"; only the top 125 of the 135 rows
// are ever drawn, and the rows below stay black.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "picturetools/bmp_writer.h"
#include "picturetools/palette_quantiser.h"

namespace {

constexpr int frameWidth = 180;
constexpr int frameHeight = 135;
constexpr int shownRows = 125;
constexpr int frameCount = 8;

std::uint32_t hash(std::int32_t x, std::int32_t y, std::int32_t z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(z) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double lattice(std::int32_t x, std::int32_t y, std::int32_t z) {
    return (hash(x, y, z) & 0xFFFF) / 65535.0;
}

double smooth(double t) { return t * t * (3 - 2 * t); }

// Value noise in three dimensions, 0..1; the third axis is time, so the flames roll.
double noise(double x, double y, double z) {
    auto ix = static_cast<std::int32_t>(std::floor(x)),
         iy = static_cast<std::int32_t>(std::floor(y)),
         iz = static_cast<std::int32_t>(std::floor(z));
    double fx = smooth(x - ix), fy = smooth(y - iy), fz = smooth(z - iz);
    auto plane = [&](std::int32_t k) {
        double a = lattice(ix, iy, k) + (lattice(ix + 1, iy, k) - lattice(ix, iy, k)) * fx;
        double b =
            lattice(ix, iy + 1, k) + (lattice(ix + 1, iy + 1, k) - lattice(ix, iy + 1, k)) * fx;
        return a + (b - a) * fy;
    };
    double p = plane(iz);
    return p + (plane(iz + 1) - p) * fz;
}

double turbulence(double x, double y, double z) {
    double sum = 0, scale = 1, weight = 0.5;
    for (int octave = 0; octave < 4; ++octave) {
        sum += weight * noise(x * scale, y * scale, z + octave * 7.3);
        scale *= 2.1;
        weight *= 0.5;
    }
    return sum / 0.9375;
}

double smoothstep(double lo, double hi, double v) {
    return smooth(std::clamp((v - lo) / (hi - lo), 0.0, 1.0));
}

// Heat 0..1 to the colour of flame: black, ember red, orange, yellow, white.
std::array<double, 3> flameColour(double heat) {
    struct Stop {
        double at, r, g, b;
    };
    static constexpr Stop stops[] = {
        {0.00, 0, 0, 0},      {0.18, 70, 8, 2},      {0.38, 180, 34, 4},   {0.58, 245, 118, 14},
        {0.78, 255, 206, 60}, {0.92, 255, 246, 178}, {1.00, 255, 255, 255}};
    heat = std::clamp(heat, 0.0, 1.0);
    for (std::size_t i = 1; i < std::size(stops); ++i) {
        if (heat <= stops[i].at) {
            const Stop& a = stops[i - 1];
            const Stop& b = stops[i];
            double t = (heat - a.at) / (b.at - a.at);
            return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
        }
    }
    return {255, 255, 255};
}

struct Frame {
    std::array<std::array<double, 3>, frameWidth * shownRows> light{};
    void add(int x, int y, const std::array<double, 3>& c, double amount) {
        if (x < 0 || y < 0 || x >= frameWidth || y >= shownRows)
            return;
        for (int k = 0; k < 3; ++k)
            light[static_cast<std::size_t>(y) * frameWidth + x][k] += c[k] * amount;
    }
};

// The fireball is a cluster of billowing puffs thrown out from the centre; each is
// shaped by rolling noise, and the whole cools from the inside out as it grows.
void drawFireball(Frame& frame, int index) {
    constexpr int puffs = 9;
    const double s = index / double(frameCount - 1);
    const double radius = 18 + 36 * (1 - (1 - s) * (1 - s));        // swells fast, then slowly
    const double centreX = frameWidth / 2.0, centreY = 64 - 8 * s;  // the hot gas rises
    const double peak = std::array{1.0, 1.0, 0.97, 0.88, 0.74, 0.58, 0.4, 0.22}[index];
    const double burntOut = std::max(0.0, s - 0.3) * 1.25;  // radius fraction that has gone dark
    struct Puff {
        double x, y, r;
    };
    std::array<Puff, puffs> cluster{};
    for (int i = 0; i < puffs; ++i) {
        double angle = (i + 0.5 * lattice(i, 4, 7)) * 2 * 3.14159265358979 / puffs;
        double out = i == 0 ? 0.0 : radius * (0.3 + 0.25 * lattice(i, 5, 7));
        cluster[i] = {centreX + std::cos(angle) * out * 1.3, centreY + std::sin(angle) * out,
                      radius * (i == 0 ? 0.75 : 0.45 + 0.2 * lattice(i, 6, 7))};
    }
    for (int y = 0; y < shownRows; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            double n = turbulence(x * 0.08, y * 0.08, index * 0.5);
            double wobble = (turbulence(x * 0.035 + 11, y * 0.035, index * 0.3) - 0.5) * 0.55;
            double body = 0;
            for (const Puff& puff : cluster) {
                double dx = x - puff.x, dy = y - puff.y;
                double d = std::sqrt(dx * dx + dy * dy) / puff.r;
                body = std::max(body, 1 - smoothstep(0.5, 1.0, d + wobble));
            }
            double dx = (x - centreX) / 1.3, dy = y - centreY;
            double fromCentre = std::sqrt(dx * dx + dy * dy) / radius;
            double hollow =
                burntOut > 0 ? smoothstep(burntOut * 0.6, burntOut + 0.2, fromCentre + wobble * 0.8)
                             : 1.0;
            double flicker = 0.3 + 0.95 * std::pow(n, 1.4);
            double heat = body * hollow * peak * flicker;
            double core =
                index < 3 ? (1 - smoothstep(0.0, 0.45, fromCentre)) * (1 - index / 3.0) : 0.0;
            heat = std::min(1.0, heat + core * 0.55);
            double fadeToEdge = 1 - smoothstep(shownRows - 12.0, shownRows - 1.0, y);
            frame.add(x, y, flameColour(heat * fadeToEdge), 1.0);
        }
    }
}

// Sparks fly out in streaks and fall as they cool.
void drawSparks(Frame& frame, int index) {
    constexpr int sparks = 40;
    const double t = index + 1;
    for (int i = 0; i < sparks; ++i) {
        double angle = lattice(i, 1, 99) * 2 * 3.14159265358979;
        double speed = 5 + 7 * lattice(i, 2, 99);
        double glow = std::max(0.0, 1 - t / (5 + 4 * lattice(i, 3, 99)));
        if (glow <= 0)
            continue;
        auto colour = flameColour(0.6 + 0.4 * glow);
        for (int step = 0; step < 6; ++step) {
            double when = t - step * 0.12;  // the tail lags behind the spark
            double x = frameWidth / 2.0 + std::cos(angle) * speed * when * 1.3;
            double y = 62 + std::sin(angle) * speed * when + 0.5 * when * when;
            double strength = glow * (1 - step / 6.0);
            frame.add(static_cast<int>(x), static_cast<int>(y), colour, strength);
            frame.add(static_cast<int>(x) + 1, static_cast<int>(y), colour, strength * 0.4);
        }
    }
}

RgbaImage render(int index) {
    static Frame frame;
    frame = Frame{};
    drawFireball(frame, index);
    drawSparks(frame, index);
    RgbaImage image(frameWidth, frameHeight);
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            Rgb c{0, 0, 0};
            if (y < shownRows) {
                const auto& l = frame.light[static_cast<std::size_t>(y) * frameWidth + x];
                auto channel = [](double v) {
                    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
                };
                c = {channel(l[0]), channel(l[1]), channel(l[2])};
            }
            image.set(x, y, c);
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: explosionframes OUTDIR\n");
        return 2;
    }
    for (int i = 0; i < frameCount; ++i) {
        std::string path = std::string(argv[1]) + "/GameExplode" + std::to_string(i + 1) + ".bmp";
        if (!writeFile(path, encodeBmp8(quantise(render(i), Transparency::Opaque)))) {
            std::fprintf(stderr, "explosionframes: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
