// Inside the platform layer only: a row of colour pixels combined eight or four at a time. A
// sprite's or a flame's row is a few dozen pixels, fewer than a compiler's own vector loops
// start at; where the processor has the wider operations, the version of the caller made for
// it uses them.
#pragma once

#include <cstdint>
#include <cstring>

namespace blit {

using EightPixels = std::uint32_t __attribute__((vector_size(32)));
using FourPixels = std::uint32_t __attribute__((vector_size(16)));

// `n` destination pixels from `d` on, at least a block of them, each changed by `combine(pixels,
// k)`, which is given the destination's pixels from k on, as many as fit its argument (a block or
// one pixel), and leaves them combined with what belongs there. Combining a pixel twice must give
// what combining it once does (an OR, an AND, a copy through a mask): the row ends with a block
// that overlaps the one before it, rather than with single pixels, and that block is read before
// the others are written, so that it does not wait for their writes to land.
template <typename Pixels, typename Combine>
__attribute__((always_inline)) inline void combineBlocks(std::uint32_t* d, int n, Combine combine) {
    constexpr int BLOCK = sizeof(Pixels) / sizeof(std::uint32_t);
    const int tail = n - BLOCK;
    Pixels last;
    std::memcpy(&last, d + tail, sizeof last);
    combine(last, tail);
    for (int k = 0; k < tail; k += BLOCK) {
        Pixels block;
        std::memcpy(&block, d + k, sizeof block);
        combine(block, k);
        std::memcpy(d + k, &block, sizeof block);
    }
    std::memcpy(d + tail, &last, sizeof last);
}

// The same for any `n`, down to none.
template <typename Combine>
__attribute__((always_inline)) inline void combineSpan(std::uint32_t* d, int n, Combine combine) {
    if (n >= 8) {
        combineBlocks<EightPixels>(d, n, combine);
    } else if (n >= 4) {
        combineBlocks<FourPixels>(d, n, combine);
    } else {
        for (int k = 0; k < n; ++k) {
            combine(d[k], k);
        }
    }
}

// The pixels from `p` on, as many as `into` holds.
template <typename Pixels>
__attribute__((always_inline)) inline Pixels& loadPixels(Pixels& into, const std::uint32_t* p) {
    std::memcpy(&into, p, sizeof into);
    return into;
}

}  // namespace blit
