// The creatures' tables: a fixed array of records, of which the first `inUse` are ever
// taken, each record's `active` telling its state.
#pragma once

#include <cstddef>

// The first record in use whose state is `freeState`, or null when every one is busy. Who
// calls: the spawn operations, which start a creature in the first free slot they find.
template <class Record, std::size_t N>
Record* firstFreeSlot(Record (&table)[N], int inUse, int freeState) {
    for (int i = 0; i < inUse && i < static_cast<int>(N); ++i) {
        if (table[i].active == freeState) {
            return &table[i];
        }
    }
    return nullptr;
}
