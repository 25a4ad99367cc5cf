#include "tessarom/overwrite_decision.h"

#include <string>

#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "tessarom/prompts.h"
#include "tessarom/stop_status.h"
#include "tessarom/text_rules.h"

namespace tessarom {
namespace {

enum class Answer { yes, no };

// Keys are read without echo until Y, N or Esc (either case); every other key,
// cursor and function keys included, is passed over.
Answer readOverwriteKey(platform::LineConsole& console) {
    for (;;) {
        std::optional<int> key = console.readKey();
        if (!key)
            stopAtEndOfInput(console);
        const bool yes = *key == 'y' || *key == 'Y';
        if (yes || *key == 'n' || *key == 'N' || *key == platform::keyboard::plain::kEsc) {
            console.endKeyQuestion();
            console.keyAnswerOwnsItsLineEnd();  // "y" on a line of an answer file
            return yes ? Answer::yes : Answer::no;
        }
    }
}

// Opening the batch file as a test: a batch "file" that cannot be read (a
// folder of that name, no permission) is not asked about.
bool canBeOpened(const std::string& name) {
    platform::DosTextReader reader;
    if (reader.open(name) != 0)
        return false;
    reader.close();
    return true;
}

}  // namespace

void decideOverwrite(RunState& state, platform::LineConsole& console) {
    if (state.overwriteGiven || state.existCount == 0)
        return;
    const bool single = state.parCount == 1;
    if (single) {
        state.batFileName = trimText(state.parList[0].view()) + ".BAT";
        if (!canBeOpened(state.batFileName.str()))
            return;
        console.bell();
        console.write(state.batFileName.str() + " does already exist! Overwrite ? ");
    } else {
        console.write("Overwrite existing batch files ?    ");
    }

    if (readOverwriteKey(console) == Answer::yes) {
        console.eraseLine();
        console.writeLine(single ? state.batFileName.str() + " will be overwritten."
                                 : std::string("Existing batch files will be overwritten."));
        state.overwrite = true;
    } else if (single) {
        console.writeLine("No, don't!");
        throw platform::ProgramExit{kStopStatus};
    } else {
        console.eraseLine();
        console.writeLine("Existing batch files will NOT be overwritten.");
        if (state.existCount == state.parCount) {
            console.reportLine("All batch files exist.");
            throw platform::ProgramExit{kStopStatus};
        }
        state.overwrite = false;
    }
    console.writeLine();
}

}  // namespace tessarom
