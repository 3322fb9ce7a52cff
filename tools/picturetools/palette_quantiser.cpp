/*
 * Reduces a picture to a limited palette by way of one packed number per pixel, in which 0 stands
 * for an empty or black place. Nonzero values are counted, and the sorted list of distinct colours
 * goes to the palette builder, which copies a short list unchanged and otherwise cuts it into
 * boxes, averages each box and shifts the averages in a few k-means rounds. A last pass gives
 * nonzero pixels the index of their nearest entry, moved up by one because black is put in front
 * afterwards.
 */
#include "picturetools/palette_quantiser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace {

// Channels at or below this count as black on a sprite's covered pixels: such a pixel
// would be invisible against the black playfield anyway, and keeping it would leave a
// one-pixel dark rim wherever the sprite crosses something bright.
constexpr int nearBlackLimit = 6;
constexpr int kMeansRounds = 4;

using Packed = std::uint32_t;  // 0x00RRGGBB; 0 is black, the empty place

Packed pack(int r, int g, int b) { return static_cast<Packed>((r << 16) | (g << 8) | b); }
int red(Packed c) { return static_cast<int>((c >> 16) & 0xFF); }
int green(Packed c) { return static_cast<int>((c >> 8) & 0xFF); }
int blue(Packed c) { return static_cast<int>(c & 0xFF); }

Packed visibleColour(const std::uint8_t* px, Transparency mode) {
    int r = px[0], g = px[1], b = px[2], a = px[3];
    if (mode == Transparency::BlackKeyedSprite) {
        // The brightest channel decides: (6, 6, 6) is dropped, while (7, 0, 0) is kept. Alpha 127
        // is empty and 128 is covered.
        if (a < 128 || std::max({r, g, b}) <= nearBlackLimit)
            return 0;
        return pack(r, g, b);
    }
    return pack((r * a + 127) / 255, (g * a + 127) / 255, (b * a + 127) / 255);
}

// Squared difference with green weighted most and blue least. The largest result, 9 * 255 * 255 =
// 585225, fits an int, and 0 means the colours are equal.
int distance(Packed c, const Rgb& p) {
    int dr = red(c) - p.r, dg = green(c) - p.g, db = blue(c) - p.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

struct ColourCount {
    Packed colour;
    std::uint32_t count;
};

using Range = std::pair<std::size_t, std::size_t>;  // [first, last) into the colour list

int channel(Packed c, int axis) { return axis == 0 ? red(c) : axis == 1 ? green(c) : blue(c); }

// The axis with the widest spread within the range, and that spread.
std::pair<int, int> widestAxis(const std::vector<ColourCount>& colours, Range range) {
    std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
    for (std::size_t i = range.first; i < range.second; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = std::min(lo[axis], channel(colours[i].colour, axis));
            hi[axis] = std::max(hi[axis], channel(colours[i].colour, axis));
        }
    }
    int best = 0;
    for (int axis = 1; axis < 3; ++axis)
        if (hi[axis] - lo[axis] > hi[best] - lo[best])
            best = axis;
    return {best, hi[best] - lo[best]};
}

std::uint64_t pixelsIn(const std::vector<ColourCount>& colours, Range range) {
    std::uint64_t n = 0;
    for (std::size_t i = range.first; i < range.second; ++i)
        n += colours[i].count;
    return n;
}

// Splits the colour list into boxes, always the box whose spread weighs most by the
// pixels it holds, at its pixel median along its widest axis.
std::vector<Range> medianCut(std::vector<ColourCount>& colours, int boxes) {
    // The ranges stay disjoint and together cover the whole list, so sorting inside one leaves the
    // others valid.
    std::vector<Range> ranges{{0, colours.size()}};
    while (static_cast<int>(ranges.size()) < boxes) {
        std::size_t pick = ranges.size();
        std::uint64_t bestScore = 0;
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            if (ranges[i].second - ranges[i].first < 2)
                continue;
            // A spread of 9 over 100 pixels scores 1000 and beats a spread of 99 over 5 pixels
            // with 500, so large areas get finer shades first.
            std::uint64_t score =
                static_cast<std::uint64_t>(widestAxis(colours, ranges[i]).second + 1) *
                pixelsIn(colours, ranges[i]);
            if (score > bestScore) {
                bestScore = score;
                pick = i;
            }
        }
        if (pick == ranges.size())
            break;  // every box holds a single colour
        Range r = ranges[pick];
        int axis = widestAxis(colours, r).first;
        std::sort(colours.begin() + static_cast<std::ptrdiff_t>(r.first),
                  colours.begin() + static_cast<std::ptrdiff_t>(r.second),
                  [axis](const ColourCount& a, const ColourCount& b) {
                      return channel(a.colour, axis) < channel(b.colour, axis);
                  });
        // With counts 3, 2, 4, 1 half is 5, so the cut falls after the second colour and leaves 5
        // pixels on each side.
        std::uint64_t half = pixelsIn(colours, r) / 2, seen = 0;
        std::size_t cut = r.first;
        while (cut < r.second - 1 && seen + colours[cut].count <= half)
            seen += colours[cut++].count;
        // Both parts must hold a colour, or a later mean would divide by zero. Counts 5, 1, 1, 1
        // stop the loop at once, and the clamp moves the cut behind the first colour.
        cut = std::clamp(cut, r.first + 1, r.second - 1);
        ranges[pick] = {r.first, cut};
        ranges.push_back({cut, r.second});
    }
    return ranges;
}

// Visible colours can average to black: (1, 0, 0), (0, 1, 0) and (0, 0, 1) once each give (1 + 1)
// / 3 = 0 in all channels. The lift keeps entry 0 the sole black.
Rgb nonBlack(Rgb c) { return c == Rgb{0, 0, 0} ? Rgb{1, 1, 1} : c; }

struct Sum {
    std::uint64_t r = 0, g = 0, b = 0, n = 0;
    void add(Packed c, std::uint32_t count) {
        r += static_cast<std::uint64_t>(red(c)) * count;
        g += static_cast<std::uint64_t>(green(c)) * count;
        b += static_cast<std::uint64_t>(blue(c)) * count;
        n += count;
    }
    // Needs n above 0. Adding n / 2 rounds to nearest, so a sum of 5 over 2 pixels gives 3.
    Rgb mean() const {
        return nonBlack({static_cast<std::uint8_t>((r + n / 2) / n),
                         static_cast<std::uint8_t>((g + n / 2) / n),
                         static_cast<std::uint8_t>((b + n / 2) / n)});
    }
};

// Needs a non-empty palette. Ties go to the lower index, and an exact match ends the search.
std::size_t nearest(Packed c, const std::vector<Rgb>& palette) {
    std::size_t best = 0;
    int bestDistance = distance(c, palette[0]);
    for (std::size_t i = 1; i < palette.size() && bestDistance > 0; ++i) {
        int d = distance(c, palette[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void refine(const std::vector<ColourCount>& colours, std::vector<Rgb>& palette) {
    for (int round = 0; round < kMeansRounds; ++round) {
        // Fresh sums each round: all colours are assigned against the same palette before any
        // entry moves. An entry that attracts no colour keeps its old value.
        std::vector<Sum> sums(palette.size());
        for (const ColourCount& cc : colours)
            sums[nearest(cc.colour, palette)].add(cc.colour, cc.count);
        for (std::size_t i = 0; i < palette.size(); ++i)
            if (sums[i].n > 0)
                palette[i] = sums[i].mean();
    }
}

std::vector<Rgb> visiblePalette(std::vector<ColourCount> colours, int maxColours) {
    std::vector<Rgb> palette;
    if (static_cast<int>(colours.size()) <= maxColours) {
        for (const ColourCount& cc : colours)
            palette.push_back({static_cast<std::uint8_t>(red(cc.colour)),
                               static_cast<std::uint8_t>(green(cc.colour)),
                               static_cast<std::uint8_t>(blue(cc.colour))});
        return palette;
    }
    for (Range r : medianCut(colours, maxColours)) {
        Sum sum;
        for (std::size_t i = r.first; i < r.second; ++i)
            sum.add(colours[i].colour, colours[i].count);
        palette.push_back(sum.mean());
    }
    refine(colours, palette);
    return palette;
}

}  // namespace

IndexedImage quantise(const RgbaImage& image, Transparency mode, int maxColours) {
    // 255 visible colours plus black fill the 256 values of an 8-bit index.
    maxColours = std::clamp(maxColours, 1, 255);
    const std::size_t pixelCount = static_cast<std::size_t>(image.width) * image.height;
    std::vector<Packed> visible(pixelCount);
    std::unordered_map<Packed, std::uint32_t> histogram;
    for (std::size_t p = 0; p < pixelCount; ++p) {
        visible[p] = visibleColour(&image.rgba[p * 4], mode);
        if (visible[p] != 0)
            ++histogram[visible[p]];
    }
    std::vector<ColourCount> colours;
    colours.reserve(histogram.size());
    for (auto [colour, count] : histogram)
        colours.push_back({colour, count});
    // The hash map has no defined order; sorting makes the cut start from the same list for the
    // same picture.
    std::sort(colours.begin(), colours.end(),
              [](const ColourCount& a, const ColourCount& b) { return a.colour < b.colour; });

    IndexedImage out;
    out.width = image.width;
    out.height = image.height;
    std::vector<Rgb> palette = visiblePalette(std::move(colours), maxColours);
    out.palette.push_back({0, 0, 0});
    out.palette.insert(out.palette.end(), palette.begin(), palette.end());

    // Remembers the index per colour, so the palette search runs once for each distinct colour.
    std::unordered_map<Packed, std::uint8_t> chosen;
    out.indices.resize(pixelCount);
    for (std::size_t p = 0; p < pixelCount; ++p) {
        if (visible[p] == 0)
            continue;  // index 0, black
        auto [it, fresh] = chosen.try_emplace(visible[p], 0);
        // The search sees the palette without black, hence the + 1. A nonzero pixel means at least
        // one entry exists.
        if (fresh)
            it->second = static_cast<std::uint8_t>(nearest(visible[p], palette) + 1);
        out.indices[p] = it->second;
    }
    return out;
}
