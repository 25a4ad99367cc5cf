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
// `tailLimit` characters.
inline std::vector<std::string> expectedCalls(const std::string& batch, const std::string& program,
                                              const std::string& stubName, std::size_t tailLimit,
                                              const std::string& parameter1 = "") {
    std::vector<std::string> calls;
    std::size_t start = 0;
    for (std::size_t end; (end = batch.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = batch.substr(start, end - start);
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

}  // namespace testsupport
