#pragma once
// A lookup from object addresses to list positions, built once per operation
// over a whole list. Open addressing in one array: no allocation per entry,
// which matters when undo snapshots and files of tens of thousands of objects
// remap their references.

#include <bit>
#include <cstdint>
#include <vector>

namespace corvenna {

class TPointerIndex {
public:
    explicit TPointerIndex(size_t expected)
        : slots_(std::bit_ceil(expected * 2 + 2)), shift_(64 - std::countr_zero(slots_.size()))
    {
    }

    // Keys are unique and never null.
    void Insert(const void* key, int32_t value)
    {
        for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
            if (!slots_[i].Key) {
                slots_[i] = {key, value};
                return;
            }
        }
    }

    // The value stored for key, or -1.
    int32_t Find(const void* key) const
    {
        if (!key)
            return -1;
        for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].Key == key)
                return slots_[i].Value;
            if (!slots_[i].Key)
                return -1;
        }
    }

private:
    struct Slot {
        const void* Key = nullptr;
        int32_t Value = -1;
    };
    size_t Home(const void* key) const
    {
        return size_t((uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::vector<Slot> slots_;
    int shift_;
};

} // namespace corvenna
