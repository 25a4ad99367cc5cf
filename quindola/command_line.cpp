/*
 * Turns the command line's words into one ZoomOptions, in a single pass from left to right.
 * Switches are compared with an upper-cased copy of the word, while values are cut from the word
 * as typed. A value is checked as soon as it is read, so a bad /N= or /V= is refused even when a
 * good one follows it.
 */
#include "quindola/command_line.h"

#include <optional>

#include "platform/batch_safety.h"
#include "platform/letter_case.h"
#include "platform/video_keys.h"
#include "quindola/frame_names.h"
#include "quindola/refusal.h"

namespace quindola {
namespace {

// True when `word` is "/X=VALUE" for the option letter (in any letter case):
// `value` takes the VALUE. The option without a value ("/X" or "/X=") is refused.
bool takeValue(std::string_view word, char letter, const char* placeholder, std::string& value) {
    const std::string option = std::string("/") + letter;
    const std::string upper = platform::upperCase(word);
    // Only the bare option is refused here; a longer word such as "/NAME" fails the next test and
    // is left to the caller.
    if (upper == option || upper == option + "=")
        refuse(option + " needs a value: " + option + "=" + placeholder);
    if (!upper.starts_with(option + "="))
        return false;
    // The value starts after the three characters "/X=" and keeps its letter case: "/n=Zoom" gives
    // "Zoom".
    value = std::string(word.substr(3));
    return true;
}

}  // namespace

ZoomOptions readOptions(const std::vector<std::string_view>& words) {
    ZoomOptions options;
    for (std::string_view word : words) {
        const std::string upper = platform::upperCase(word);
        if (word.starts_with("@")) {
            // The stored word keeps its "@", so it is never empty once set, and emptiness can tell
            // whether an entry was already named.
            if (!options.entryReference.empty())
                refuse("quindola zooms into one entry: a second @FILE/ENTRY");
            options.entryReference = std::string(word);
        } else if (upper == "/G") {
            options.geometric = true;
        } else if (upper == "/E") {
            options.eased = true;
        } else if (upper == "/B") {
            options.bothEnds = true;
        } else if (takeValue(word, 'N', "NAME", options.frameName)) {
            // The name as the batch file's code page writes it (the words come as UTF-8).
            std::optional<std::string> inBatch = platform::batchFormOfHostName(options.frameName);
            // The conversion comes before frameNameFault, so that the check sees the bytes the
            // batch file will hold and not the UTF-8 ones.
            if (!inBatch)
                refuse("the frame name holds a character that code page 437 has not");
            options.frameName = *inBatch;
            if (auto fault = frameNameFault(options.frameName))
                refuse(*fault);
        } else if (takeValue(word, 'V', "KEY", options.videoKey)) {
            if (!platform::isFractintVideoKey(options.videoKey)) {
                // A control character is not shown: the report stays one line.
                const std::string shown = platform::hasControlCharacter(options.videoKey)
                                              ? std::string("the key")
                                              : "\"" + options.videoKey + "\"";
                refuse(shown +
                       " is not one of Fractint's video keys F1-F12, SF1-SF10, "
                       "CF1-CF10, AF1-AF10");
            }
            // The check above takes any letter case; from here on the key has one spelling, "sf5"
            // becoming "SF5".
            options.videoKey = platform::upperCase(options.videoKey);
        }
    }
    // A word that matched no branch has left no trace, and how the options combine is not checked
    // here.
    return options;
}

// Kept by hand beside readOptions: an option added there has to be described here as well.
std::string usageText() {
    return "Usage: quindola [/G] [/E] [/B] [/N=NAME] [/V=KEY]\n"
           "       quindola @FILE/ENTRY [/E] [/B] [/N=NAME] [/V=KEY]\n"
           "\n"
           "Asks for the corners of a start view and of a target view of the Mandelbrot\n"
           "set and for a number of steps, and writes quindola.bat in the current folder:\n"
           "one Fractint line per view on the way from the start view to the target view.\n"
           "With @FILE/ENTRY it zooms into the entry of a PAR file instead, from a start\n"
           "magnification to the entry's own view, and writes the frames into quindola.par\n"
           "beside quindola.bat.\n"
           "\n"
           "   /G        the views zoom by a steady ratio from frame to frame\n"
           "   /E        the zoom starts and stops slowly (eased at both ends)\n"
           "   /B        the start view is the first frame and the target view the last\n"
           "   /N=NAME   every frame is saved as NAME and its number (savename=)\n"
           "   /V=KEY    every line carries the video mode KEY (video=), e.g. /V=SF5\n";
}

}  // namespace quindola
