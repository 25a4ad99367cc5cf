// The tables behind the picture names of a run: each keyed by a name of at
// most 8 bytes packed into one 64-bit number (or by another 64-bit number
// that is never 0), held in flat arrays (open addressing), so that a name
// costs its key and value and no allocation of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/letter_case.h"

namespace platform {

// A name of at most 8 bytes as one number: each byte in its place from the
// top, the rest 0. No two names alike (a name holds no NUL), and never 0 for
// a name of at least one byte; a name of at most 7 bytes leaves the lowest
// byte 0.
inline std::uint64_t packedName(std::string_view name) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value = (value << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return value;
}

// The same for the name upper-cased, as DOS compares names.
inline std::uint64_t packedUpperName(std::string_view name) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const unsigned char byte =
            i < name.size() ? static_cast<unsigned char>(upperCaseLetter(name[i])) : 0u;
        value = (value << 8) | byte;
    }
    return value;
}

inline std::string unpackedName(std::uint64_t value) {
    std::string name;
    for (int shift = 56; shift >= 0 && ((value >> shift) & 0xFF) != 0; shift -= 8)
        name += static_cast<char>((value >> shift) & 0xFF);
    return name;
}

template <typename Value>
class PackedNameTable {
  public:
    // The value kept for `key` (not 0), or nullptr.
    const Value* find(std::uint64_t key) const {
        if (keys_.empty())
            return nullptr;
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask()) {
            if (keys_[i] == key)
                return &values_[i];
            if (keys_[i] == kFree)
                return nullptr;
        }
    }
    Value* find(std::uint64_t key) { return const_cast<Value*>(std::as_const(*this).find(key)); }

    // The value kept for `key` (not 0), kept as `initial` when there was none;
    // true when it was added.
    std::pair<Value*, bool> tryEmplace(std::uint64_t key, Value initial) {
        // Up to four fifths full: a look-up for a name not there passes
        // about a dozen slots, in two or three cache lines.
        if ((count_ + 1) * 5 > keys_.size() * 4)
            grow();
        std::size_t i = slotOf(key);
        for (; keys_[i] != kFree; i = (i + 1) & mask()) {
            if (keys_[i] == key)
                return {&values_[i], false};
        }
        keys_[i] = key;
        values_[i] = initial;
        ++count_;
        return {&values_[i], true};
    }

    void clear() {
        keys_ = {};
        values_ = {};
        count_ = 0;
    }

  private:
    static constexpr std::uint64_t kFree = 0;
    static constexpr std::size_t kFirstSize = 64;

    std::size_t mask() const { return keys_.size() - 1; }
    // The packed bytes mixed (splitmix64's finaliser), so that names that
    // differ in one byte spread over the table.
    std::size_t slotOf(std::uint64_t key) const {
        key ^= key >> 30;
        key *= 0xBF58476D1CE4E5B9ull;
        key ^= key >> 27;
        key *= 0x94D049BB133111EBull;
        key ^= key >> 31;
        return static_cast<std::size_t>(key) & mask();
    }
    void grow() {
        std::vector<std::uint64_t> oldKeys(keys_.empty() ? kFirstSize : keys_.size() * 2, kFree);
        std::vector<Value> oldValues(oldKeys.size());
        oldKeys.swap(keys_);
        oldValues.swap(values_);
        for (std::size_t j = 0; j < oldKeys.size(); ++j) {
            if (oldKeys[j] == kFree)
                continue;
            std::size_t i = slotOf(oldKeys[j]);
            while (keys_[i] != kFree)
                i = (i + 1) & mask();
            keys_[i] = oldKeys[j];
            values_[i] = oldValues[j];
        }
    }

    std::vector<std::uint64_t> keys_;  // kFree where no key is
    std::vector<Value> values_;
    std::size_t count_ = 0;
};

}  // namespace platform
