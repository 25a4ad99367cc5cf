// The formula, L-system or IFS that a picture's words ask for, and whether
// Fractint finds it: in the file that holds such definitions (named by the
// words, or Fractint's own) or, failing that, among the frm:, lsys: and
// ifs: definitions of the PAR file that the entry came from. Fractint renders
// without a definition it cannot find, so a picture that lacks one is named
// before the run instead.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/asked_settings.h"

namespace render {

struct NeededDefinition {
    std::string kind;    // "formula", "L-system" or "IFS", as a reason names it
    std::string prefix;  // its prefix in a PAR file: "frm:", "lsys:" or "ifs:"
    std::string name;    // as the words write it
    std::string file;    // the file that holds it, as written, with its extension
};

// What a line's settings ask for; nothing for a type that needs no
// definition, or none named.
std::optional<NeededDefinition> neededDefinition(const AskedSettings& asked);

// True when the definitions file at `hostPath` has an entry of that name,
// compared as Fractint compares names.
bool fileDefines(const std::string& hostPath, const std::string& name);

// True when the PAR file at `hostPath` holds the definition PREFIX + name.
bool parDefines(const std::string& hostPath, const std::string& prefix, const std::string& name);

}  // namespace render
