// The definitions of an entry's own PAR file that its frames need. Fractint
// looks for a formula type's formula first in its formula file (formulafile=,
// fractint.frm without one), then as "frm:NAME" in the PAR file the entry
// was called from, then in the formula folder's other files. The frames are
// called from quindola.par, so the entry's own "frm:NAME" goes there with
// them: every other place Fractint looks is the same for the frames as for
// the entry, and where one before it holds the formula, the copy is never
// read. L-systems and IFS, which Fractint looks for the same way, are types
// with no view to zoom: a formula is the one definition a frame can need.
#pragma once

#include <string>
#include <vector>

#include "quindola/entry_commands.h"
#include "quindola/entry_view.h"

namespace quindola {

// The lines of the definition that Fractint would find in the entry's PAR
// file for the frames: the text from its name to its closing "}", its lines
// as the file holds them (without their line ends). Nothing when the entry
// is no formula, names none Fractint takes, names its own parameter file
// (parmfile=, where Fractint then looks instead), or when the PAR file holds
// no such definition. Throws RunTimeError with the DOS error when the file
// cannot be read, and 106 when the definition is longer than a megabyte.
std::vector<std::string> ownDefinitionLines(const EntryCommands& entry, const EntryView& view);

}  // namespace quindola
