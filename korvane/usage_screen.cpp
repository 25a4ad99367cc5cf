/*
 * Holds the help as two constant tables and renders them in two ways, painted on the console or
 * joined into plain text. Both renderings walk the same tables, so an edited option line changes
 * in both. Rows and attributes count only on the screen; the plain text drops them together with
 * the footer's leading blanks. The painted form does not return to its caller.
 */
#include "korvane/usage_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "korvane/console.h"
#include "korvane/palette.h"
#include "korvane/screen_toolkit.h"
#include "platform/program_exit.h"

namespace korvane {
namespace {

// The option table at column 3: its heading on row 3, then one line per option.
constexpr int kOptionTableRow = 3;
// Entry i lands on row 3 + i, so the last one, 14, stands on row 17, above the footer's first row,
// 19. Keep the array size equal to the number of lines: a smaller size does not compile, a larger
// one adds empty lines.
constexpr std::array<std::string_view, 15> kOptionTable = {
    " Option.... Function............................................ SSTOOLS.INI",
    " /A...[-].. Add \"korvane /D parname\" to batch................... ADDUN=",
    " /ADD [-].. Append to existing bat (default = create NEW bat)... BAT=",
    " /ASK...... Ask with every parameter if it's to be batched...... ASK=",
    " /C...[-].. Check, if parameter in korvane.dun.................. CHKDUN=",
    " /D [parm]. Update korvane.dun - MAY NOT USE WITH OTHER OPTIONS! [none]",
    " /SB....... Batch parameters found in korvane.dun............... SKIPQUES=",
    " /SU....... Do NOT batch parameters found in korvane.dun........ SKIPQUES=",
    " /SN....... If not exist [parname].GIF, batch parameter......... SKIPQUES=",
    " /SO....... Ask if parm's to be batched, if found in ........... SKIPQUES=",
    " /R...[-].. If [parname].GIF exists, resume it ................. RESUMEIFEXI",
    " /PLAIN.... result : fractint @parfile/parname batch=yes........ [none]",
    " /PARNAME.. [savename] = 8 1st chars of parameter name ......... SAVENAME=",
    " /MENU..... Select entries to batch from a neat lil' menu....... [none]",
    " /VIDEO [m] Use [m] as a videomode.  [m]=fractint-style videomode VIDEO",
};

// The lines below the table, at column 10.
struct FooterLine {
    int row;
    Attribute attribute;
    std::string_view text;
};
// The usage line has to stay first, because usageText prints entry 0 before the option table and
// the others after it.
constexpr std::array<FooterLine, 4> kFooter = {{
    {19, palette::kWhiteOnBlue, "     USAGE :  KORVANE [options] parameterfile batchfile"},
    {20, palette::kLightGreyOnBlue, "    [-] = negative option, e.g. /C- to switch CHKDUN off"},
    {22, palette::kLightCyanOnBlue, "            See KORVANE.DOC for more information"},
    {23, palette::kCyanOnBlue, "      Korvane version 1.02 - Fractint batch maker by Tovi / gWYNk"},
}};

std::string_view withoutLeadingBlanks(std::string_view text) {
    // For a text of blanks only, the search gives npos; capping it at the size makes substr return
    // an empty view instead of throwing.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace

std::string usageText() {
    std::string text = std::string(withoutLeadingBlanks(kFooter[0].text)) + "\n\n";
    for (std::string_view line : kOptionTable)
        text += std::string(line) + "\n";
    text += "\n";
    for (std::size_t i = 1; i < kFooter.size(); ++i)
        text += std::string(withoutLeadingBlanks(kFooter[i].text)) + "\n";
    return text;
}

void showUsage() {
    clearScreen();
    drawBox(1, 1, 88, 24, palette::kLightBlueOnBlue, palette::kLightGreyOnBlue, 3,
            "< Korvane commandline options : >");
    fillAttr(31, 25, 1, palette::kWhiteOnRed);  // the title's text between its "<" and ">"
    writeAt(3, kOptionTableRow, palette::kLightGreenOnBlue, kOptionTable[0]);
    for (std::size_t i = 1; i < kOptionTable.size(); ++i) {
        writeAt(3, kOptionTableRow + static_cast<int>(i), palette::kLightGreyOnBlue,
                kOptionTable[i]);
    }
    for (const FooterLine& line : kFooter)
        writeAt(10, line.row, line.attribute, line.text);
    setCursor(1, 24);
    playSignal(3);
    // Leaving by exception keeps the [[noreturn]] promise.
    throw platform::ProgramExit{1};
}

}  // namespace korvane
