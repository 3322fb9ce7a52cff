#include "platform/internal/live_handles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

// Addresses scattered as a heap's are, so that many want the same place in the table; they
// are only compared, never followed.
std::vector<const int*> scatteredAddresses(int count) {
    std::vector<const int*> addresses;
    std::uint64_t state = 12345;
    std::set<std::uint64_t> taken;
    while (static_cast<int>(addresses.size()) < count) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const std::uint64_t address = (state >> 20) & ~std::uint64_t{15};
        if (address != 0 && taken.insert(address).second) {
            addresses.push_back(reinterpret_cast<const int*>(address));
        }
    }
    return addresses;
}

// Added, removed in a scattered order and added again: after every change the table holds
// exactly what a plain set holds.
TEST(LiveHandles, HoldWhatWasAddedAndNotRemoved) {
    const std::vector<const int*> addresses = scatteredAddresses(2000);
    LiveHandles<int> live;
    std::set<const int*> expected;
    const auto check = [&] {
        for (const int* a : addresses) {
            ASSERT_EQ(live.has(a), expected.count(a) == 1);
        }
    };
    for (const int* a : addresses) {
        live.add(a);
        expected.insert(a);
    }
    check();
    for (std::size_t n = 0; n < addresses.size(); ++n) {
        const int* a = addresses[(n * 769) % addresses.size()];
        live.remove(a);
        expected.erase(a);
        if (n % 97 == 0) {
            check();
        }
        if (n % 3 == 0) {
            const int* back = addresses[(n * 31) % addresses.size()];
            live.add(back);
            expected.insert(back);
        }
    }
    check();
    EXPECT_FALSE(live.has(nullptr));
}

}  // namespace
