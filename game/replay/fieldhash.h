// Hashing plain records field by field, so that a table of creatures is hashed by naming
// it: padding between fields never counts, and a record that holds a pointer does not
// compile (what it points to must be hashed in its own right).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace fieldhash {

// Converts to any field's type: counts a record's fields by how many it can be built from.
struct AnyField {
    template <typename T>
    operator T() const;  // never called, only named in requires-expressions
};

template <typename T, typename... Fields>
constexpr int fieldCount() {
    if constexpr (requires { T{Fields{}..., AnyField{}}; }) {
        return fieldCount<T, Fields..., AnyField>();
    } else {
        return static_cast<int>(sizeof...(Fields));
    }
}

// Calls f on each field of the record in order. A record with an array field is counted
// wrong and then fails to compile here; give it a hash of its own.
template <typename T, typename F>
void forEachField(const T& t, F&& f) {
    constexpr int n = fieldCount<T>();
    auto all = [&](const auto&... field) { (f(field), ...); };
#define GRUBZ_FIELDS(count, ...)       \
    if constexpr (n == count) {        \
        const auto& [__VA_ARGS__] = t; \
        all(__VA_ARGS__);              \
    }
    GRUBZ_FIELDS(1, a)
    GRUBZ_FIELDS(2, a, b)
    GRUBZ_FIELDS(3, a, b, c)
    GRUBZ_FIELDS(4, a, b, c, d)
    GRUBZ_FIELDS(5, a, b, c, d, e)
    GRUBZ_FIELDS(6, a, b, c, d, e, g)
    GRUBZ_FIELDS(7, a, b, c, d, e, g, h)
    GRUBZ_FIELDS(8, a, b, c, d, e, g, h, i)
    GRUBZ_FIELDS(9, a, b, c, d, e, g, h, i, j)
    GRUBZ_FIELDS(10, a, b, c, d, e, g, h, i, j, k)
    GRUBZ_FIELDS(11, a, b, c, d, e, g, h, i, j, k, l)
    GRUBZ_FIELDS(12, a, b, c, d, e, g, h, i, j, k, l, m)
    GRUBZ_FIELDS(13, a, b, c, d, e, g, h, i, j, k, l, m, o)
    GRUBZ_FIELDS(14, a, b, c, d, e, g, h, i, j, k, l, m, o, p)
    GRUBZ_FIELDS(15, a, b, c, d, e, g, h, i, j, k, l, m, o, p, q)
    GRUBZ_FIELDS(16, a, b, c, d, e, g, h, i, j, k, l, m, o, p, q, r)
#undef GRUBZ_FIELDS
    static_assert(n >= 1 && n <= 16, "a record of 1 to 16 fields");
}

// FNV-1a over the bytes of every value given.
class Hasher {
public:
    void bytes(const void* data, std::size_t count) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < count; ++i) {
            h = (h ^ p[i]) * 0x100000001B3ull;
        }
    }

    template <typename T>
    void value(const T& v) {
        static_assert(!std::is_pointer_v<T>, "hash what the pointer points to instead");
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            bytes(&v, sizeof v);
        } else if constexpr (std::is_array_v<T>) {
            for (const auto& element : v) {
                value(element);
            }
        } else {
            forEachField(v, [this](const auto& field) { value(field); });
        }
    }

    // A table of creatures: the state field of every record, and every other field of the
    // records in use. What a free record still holds from its last use changes nothing, and
    // is not there in a game played first after the start. The fields named last are left
    // out, such as the id of a sound a creature plays: it depends on how busy the sound
    // card is, and changes nothing of the game.
    template <typename Record, std::size_t N, typename State, typename... Skipped>
    void table(const Record (&records)[N], State Record::*state, State free,
               Skipped Record::*... skipped) {
        for (const Record& r : records) {
            value(r.*state);
            if (r.*state == free) {
                continue;
            }
            forEachField(r, [&](const auto& field) {
                if (!(... || (static_cast<const void*>(&field) ==
                              static_cast<const void*>(&(r.*skipped))))) {
                    value(field);
                }
            });
        }
    }

    std::uint64_t result() const { return h; }

private:
    std::uint64_t h = 0xCBF29CE484222325ull;
};

}  // namespace fieldhash
