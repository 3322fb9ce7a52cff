// Inside the platform layer only: the set of live drawing handles, which every drawing call
// looks its handles up in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Live handles, in a table of their own addresses with no links to follow and no division to
// find a place: a frame draws thousands of copies, each looking up two contexts and a picture
// or two among the game's few hundred, and a look-up must cost less than a small sprite's
// pixels. Each handle lies at the first free place from where its address points, the table
// at most half full.
template <typename T>
class LiveHandles {
public:
    bool has(const T* handle) const {
        if (handle == nullptr || slots_.empty()) {
            return false;
        }
        for (std::size_t i = home(handle);; i = next(i)) {
            if (slots_[i] == handle) {
                return true;
            }
            if (slots_[i] == nullptr) {
                return false;
            }
        }
    }
    void add(const T* handle) {
        if (has(handle)) {
            return;
        }
        if (2 * (count_ + 1) > slots_.size()) {
            grow();
        }
        place(handle);
        ++count_;
    }
    void remove(const T* handle) {
        if (!has(handle)) {
            return;
        }
        std::size_t hole = home(handle);
        while (slots_[hole] != handle) {
            hole = next(hole);
        }
        // Those after the hole that would not be found past it move into it.
        for (std::size_t j = next(hole); slots_[j] != nullptr; j = next(j)) {
            const std::size_t wanted = home(slots_[j]);
            const bool reachable =
                hole <= j ? (wanted <= hole || wanted > j) : (wanted <= hole && wanted > j);
            if (reachable) {
                slots_[hole] = slots_[j];
                hole = j;
            }
        }
        slots_[hole] = nullptr;
        --count_;
    }

private:
    std::size_t home(const T* handle) const {
        const auto address = reinterpret_cast<std::uintptr_t>(handle);
        return static_cast<std::size_t>((address >> 4) * 0x9E3779B97F4A7C15ull >> shift_);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }
    void place(const T* handle) {
        std::size_t i = home(handle);
        while (slots_[i] != nullptr) {
            i = next(i);
        }
        slots_[i] = handle;
    }
    void grow() {
        std::vector<const T*> old;
        old.swap(slots_);
        const std::size_t size = old.empty() ? 64 : 2 * old.size();
        slots_.assign(size, nullptr);
        shift_ = 64 - static_cast<unsigned>(__builtin_ctzll(size));
        for (const T* handle : old) {
            if (handle != nullptr) {
                place(handle);
            }
        }
    }

    std::vector<const T*> slots_;
    std::size_t count_ = 0;
    unsigned shift_ = 64;
};
