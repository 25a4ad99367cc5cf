#include "korvane/usage_screen.h"

#include <array>
#include <string_view>

#include "korvane/console.h"
#include "korvane/screen_toolkit.h"
#include "platform/program_exit.h"

namespace korvane {
namespace {

struct UsageLine {
    int column;
    int row;
    Attribute attribute;
    std::string_view text;
};

constexpr std::array<UsageLine, 19> kUsageLines = {{
    {3, 3, 26, " Option.... Function............................................ SSTOOLS.INI"},
    {3, 4, 23, " /A...[-].. Add \"korvane /D parname\" to batch................... ADDUN="},
    {3, 5, 23, " /ADD [-].. Append to existing bat (default = create NEW bat)... BAT="},
    {3, 6, 23, " /ASK...... Ask with every parameter if it's to be batched...... ASK="},
    {3, 7, 23, " /C...[-].. Check, if parameter in korvane.dun.................. CHKDUN="},
    {3, 8, 23, " /D [parm]. Update korvane.dun - MAY NOT USE WITH OTHER OPTIONS! [none]"},
    {3, 9, 23, " /SB....... Batch parameters found in korvane.dun............... SKIPQUES="},
    {3, 10, 23, " /SU....... Do NOT batch parameters found in korvane.dun........ SKIPQUES="},
    {3, 11, 23, " /SN....... If not exist [parname].GIF, batch parameter......... SKIPQUES="},
    {3, 12, 23, " /SO....... Ask if parm's to be batched, if found in ........... SKIPQUES="},
    {3, 13, 23, " /R...[-].. If [parname].GIF exists, resume it ................. RESUMEIFEXI"},
    {3, 14, 23, " /PLAIN.... result : fractint @parfile/parname batch=yes........ [none]"},
    {3, 15, 23, " /PARNAME.. [savename] = 8 1st chars of parameter name ......... SAVENAME="},
    {3, 16, 23, " /MENU..... Select entries to batch from a neat lil' menu....... [none]"},
    {3, 17, 23, " /VIDEO [m] Use [m] as a videomode.  [m]=fractint-style videomode VIDEO"},
    {10, 19, 31, "     USAGE :  KORVANE [options] parameterfile batchfile"},
    {10, 20, 23, "    [-] = negative option, e.g. /C- to switch CHKDUN off"},
    {10, 22, 27, "            See KORVANE.DOC for more information"},
    {10, 23, 19, "      Korvane version 1.02 - Fractint batch maker by Tovi / gWYNk"},
}};

}  // namespace

void showUsage() {
    clearScreen();
    drawBox(1, 1, 88, 24, 25, 23, 3, "< Korvane commandline options : >");
    fillAttr(31, 25, 1, 79);  // the title's text white on red between its "<" and ">"
    for (const UsageLine& line : kUsageLines)
        writeAt(line.column, line.row, line.attribute, line.text);
    setCursor(1, 24);
    playSignal(3);
    throw platform::ProgramExit{1};
}

}  // namespace korvane
