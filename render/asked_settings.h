// What a Fractint line asks of its picture: the key=value words Fractint
// takes for it, in its order (the line's own words, with the body of a PAR
// entry named by @FILE/ENTRY and the words of an @FILE command file in their
// place), the last of each key kept. Pure: files come through the reader.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "render/batch_plan.h"

namespace render {

class AskedSettings {
  public:
    // The value of a key (any letter case), as the last word gave it.
    std::optional<std::string> value(const std::string& key) const;
    void set(const std::string& key, const std::string& value);
    bool empty() const { return values_.empty(); }

  private:
    std::map<std::string, std::string> values_;  // by lower-cased key
};

// `line` is a batch line (its first word the program's name).
AskedSettings askedSettings(const std::string& line, const LineReader& readLines);

// The words of an entry's body in a PAR file's lines, or nothing when
// Fractint would not find the entry there (its first 18 characters compared
// in any letter case, the first match taken).
std::optional<std::vector<std::string>> entryWords(const std::vector<std::string>& parLines,
                                                   const std::string& entry);

}  // namespace render
