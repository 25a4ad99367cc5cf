// What a written batch file should make its interpreter call: the lines that
// start a program, read the way the interpreter reads them. Shared by the DOS
// and cmd.exe runs of the real tools' batch files.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The calls that the lines of `batch` beginning with `program` (and a blank)
// make, each as the stub logs it: the program's name in capitals and the
// rest of the line with "%%" read as "%" and "%1" as `parameter1`, cut to
// `tailLimit` characters. A line that runs only after level 0 ("IF NOT
// ERRORLEVEL 1 korvane ...") counts as a call: every program ends with 0 here.
inline std::vector<std::string> expectedCalls(const std::string& batch, const std::string& program,
                                              const std::string& stubName, std::size_t tailLimit,
                                              const std::string& parameter1 = "") {
    std::vector<std::string> calls;
    std::size_t start = 0;
    for (std::size_t end; (end = batch.find("\r\n", start)) != std::string::npos; start = end + 2) {
        std::string line = batch.substr(start, end - start);
        if (const std::string condition = "IF NOT ERRORLEVEL 1 "; line.rfind(condition, 0) == 0)
            line.erase(0, condition.size());
        if (line.rfind(program + " ", 0) != 0)
            continue;
        std::string tail;
        for (std::size_t at = program.size(); at < line.size(); ++at) {
            const char next = at + 1 < line.size() ? line[at + 1] : '\0';
            if (line[at] == '%' && next == '1') {
                tail += parameter1;
                ++at;
                continue;
            }
            tail += line[at];
            if (line[at] == '%' && next == '%')
                ++at;
        }
        calls.push_back(stubName + tail.substr(0, tailLimit));
    }
    return calls;
}

// The calls as cmd.exe makes them: each "^" escapes the next character and
// is dropped.
inline std::vector<std::string> readByCmd(std::vector<std::string> calls) {
    for (std::string& call : calls) {
        std::string read;
        for (std::size_t at = 0; at < call.size(); ++at)
            read += call[at] == '^' && at + 1 < call.size() ? call[++at] : call[at];
        call = read;
    }
    return calls;
}

// A korvane batch for three entries whose Fractint calls end with 1, 0 and 2
// (the stub's levels): only the entry made with 0 may reach the done list.
// Its name holds "&" and "^", which each interpreter must hand over unchanged.
struct DoneListLevels {
    static constexpr const char* kPar = "Failed {\r\n}\r\nMade&^1 {\r\n}\r\nBroken {\r\n}\r\n";
    static constexpr const char* kFractintLevels = "102";
    static std::vector<std::string> expectedCalls() {
        return {"FRACTINT batch=yes @levels.par/Failed", "FRACTINT batch=yes @levels.par/Made&^1",
                "KORVANE /D Made&^1", "FRACTINT batch=yes @levels.par/Broken"};
    }
};

}  // namespace testsupport
