// What a name may do in a batch line: the characters an interpreter would act
// on, and the code page the interpreters read a batch file in.
#include "platform/batch_safety.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(BatchSafety, NamesThatAreUnsafeInABatchLine) {
    for (std::string name :
         std::vector<std::string>{"Brad>Lee>Me", "1.Read_This<F2>", "a|b", "tab\tname", "cr\rx",
                                  "z\x1a", "A\"B", "\"+\"-sign"})
        EXPECT_TRUE(platform::isUnsafeBatchName(name)) << name;
    for (std::string name : std::vector<std::string>{"Squ925%", "gravwiz2\\", "", "F\xEAtes",
                                                     "Whoops!...", "B&WButterflies", "x^y"})
        EXPECT_FALSE(platform::isUnsafeBatchName(name)) << name;
}

// A host name (UTF-8) in code page 437, as DOS and cmd.exe read a batch file.
TEST(BatchSafety, HostNamesInTheCodePageOfTheBatchFile) {
    struct Case {
        const char* what;
        std::string hostName;
        std::optional<std::string> inBatch;
    };
    const Case cases[] = {
        {"ASCII stays", "FRACTALS.PAR", "FRACTALS.PAR"},
        {"umlauts", "M\xc3\x9cLLER.PAR", "M\x9aLLER.PAR"},
        {"accents, lower case", "f\xc3\xaate\xc3\xa9.par", "f\x88te\x82.par"},
        {"a Greek letter that CP437 has", "\xce\xa3UM.PAR", "\xe4UM.PAR"},
        {"Cyrillic: no form", "\xd0\x96\xd0\xa3\xd0\x9a.PAR", std::nullopt},
        {"the euro sign: no form", "\xe2\x82\xac.PAR", std::nullopt},
        {"bytes that are no UTF-8 (a Latin-1 name)", "M\xdcLLER.PAR", std::nullopt},
        {"a sequence cut short", "AB\xc3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::batchFormOfHostName(c.hostName), c.inBatch) << c.what;
}

// A batch file read back gives the text that was written into it, for either
// interpreter.
TEST(BatchSafety, LineTextReadBackAsWritten) {
    using platform::BatchInterpreter;
    for (BatchInterpreter interpreter : {BatchInterpreter::kDos, BatchInterpreter::kCmd}) {
        for (std::string_view text : {"Dragon", "100%", "%%", "B&W^2%", "a^", "^&^", ""}) {
            EXPECT_EQ(
                platform::textOfBatchLine(platform::batchLineText(text, interpreter), interpreter),
                text);
        }
    }
    EXPECT_EQ(platform::textOfBatchLine("B^&W", BatchInterpreter::kDos), "B^&W");
}

}  // namespace
