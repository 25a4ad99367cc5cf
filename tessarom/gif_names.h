// GIF base names taken from entry names, unique within one PAR file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tessarom {

// The first 8 characters of the entry name, every character but a letter or
// a digit turned into "_", trailing "_" removed (A.B.C gives A_B_C, ZOOM--
// gives ZOOM). May come out empty.
std::string gifNameFromEntry(std::string_view entryName);

// The names given so far in one PAR file. A name already given is changed by
// a running number over its last characters (SPIRAL1 becomes SPIRAL2,
// MANDELBR becomes MANDELB1, then MANDEL10 ... MANDEL99, MANDE100 ...).
class EntryGifNames {
  public:
    static constexpr std::string_view kEmptyNameReplacement = "NONAME";

    void clear() {
        given_.clear();
        lastTry_.clear();
    }
    // Makes `name` unique among the names given so far and records it.
    std::string give(std::string name);

  private:
    struct Try {
        std::int32_t number;
        std::string candidate;
    };
    std::unordered_set<std::string> given_;
    // Per name asked for: the number and candidate that the last search ended
    // with. Names are never given back, so every earlier candidate is still
    // taken and the next search goes on from there: thousands of entries of one
    // name cost no more than thousands of different names.
    std::unordered_map<std::string, Try> lastTry_;
};

}  // namespace tessarom
