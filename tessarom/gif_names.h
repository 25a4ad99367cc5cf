// GIF base names taken from entry names, unique within one PAR file.
#pragma once

#include <string>
#include <string_view>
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

    void clear() { given_.clear(); }
    // Makes `name` unique among the names given so far and records it.
    std::string give(std::string name);

  private:
    std::unordered_set<std::string> given_;
};

}  // namespace tessarom
