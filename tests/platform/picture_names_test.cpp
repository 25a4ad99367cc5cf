// The picture names of a run against the plainest form of their rule: a
// taken name tries the running numbers 1, 2, ... one by one, each time over
// every name given and promised. Random runs of names that share their
// beginnings, numbered-looking names, device names, names of every length and
// earlier runs' records must come out name for name the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/dos_names.h"
#include "platform/letter_case.h"
#include "platform/picture_names.h"

namespace {

using platform::upperCase;

class PlainPictureNames {
  public:
    void recordEarlier(const std::string& key, const std::string& name) {
        if (!platform::isValidPictureName(name))
            return;
        earlier_[key] = name;
        promised_.insert(upperCase(name));
    }

    std::string giveTo(const std::string& key, const std::string& name) {
        if (auto record = earlier_.find(key); record != earlier_.end()) {
            if (given_.insert(upperCase(record->second)).second) {
                const std::string own = name.substr(0, 8);
                return upperCase(own) == upperCase(record->second) ? own : record->second;
            }
        }
        return give(name);
    }

    std::string give(std::string name) {
        name = name.substr(0, 8);
        if (name.empty())
            name = "NONAME";
        if (!taken(name)) {
            given_.insert(upperCase(name));
            return name;
        }
        const std::string& stem = stems_.try_emplace(upperCase(name), name).first->second;
        std::string candidate;
        for (std::int32_t number = 1; number <= 9999999; ++number) {
            const std::string digits = std::to_string(number);
            candidate = digits.size() >= stem.size()
                            ? digits
                            : stem.substr(0, stem.size() - digits.size()) + digits;
            if (!taken(candidate))
                break;
        }
        given_.insert(upperCase(candidate));
        return candidate;
    }

  private:
    bool taken(const std::string& name) const {
        const std::string upper = upperCase(name);
        return given_.count(upper) != 0 || promised_.count(upper) != 0 ||
               platform::isDosDeviceName(upper);
    }

    std::set<std::string> given_;
    std::set<std::string> promised_;
    std::map<std::string, std::string> earlier_;
    std::map<std::string, std::string> stems_;  // upper-cased -> as first met taken
};

// Names from a few characters, so that they meet: letters in both cases,
// digits (names that look numbered already), and now and then a device name.
std::string randomName(std::mt19937& random, std::string_view characters) {
    static const char* const kDevices[] = {"CON", "nul", "Com1", "LPT3", "aux", "PRN"};
    if (random() % 40 == 0)
        return kDevices[random() % std::size(kDevices)];
    std::string name(random() % 10, ' ');  // up to 9: the allocator cuts to 8
    for (char& c : name)
        c = characters[random() % characters.size()];
    return name;
}

TEST(PictureNamesAllocator, GivesWhatTheOneByOneSearchGives) {
    // Few characters crowd the names together; more spread them out.
    for (const std::string_view characters : {"aA1", "AB12", "ABab09", "ABCDEFG123456789"}) {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            std::mt19937 random(seed);
            platform::DistinctPictureNames fast;
            PlainPictureNames plain;
            for (int i = 0; i < 60; ++i) {
                const std::string key = "E" + std::to_string(random() % 200);
                const std::string name = randomName(random, characters);
                fast.recordEarlier(key, name);
                plain.recordEarlier(key, name);
            }
            for (int i = 0; i < 3000; ++i) {
                const std::string name = randomName(random, characters);
                const std::string key = "E" + std::to_string(random() % 400);
                const bool withKey = random() % 2 == 0;
                const std::string expected = withKey ? plain.giveTo(key, name) : plain.give(name);
                ASSERT_EQ(withKey ? fast.giveTo(key, name) : fast.give(name), expected)
                    << "characters " << characters << ", seed " << seed << ", name " << i << " ("
                    << name << ")";
            }
        }
    }
}

}  // namespace
