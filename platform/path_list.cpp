// The search folders of PATH, split the same way on every system; only the
// separator differs.
#include "platform/environment.h"

namespace platform {

std::vector<std::string> splitPathList(std::string_view list, char separator) {
    std::vector<std::string> elements;
    if (list.empty())
        return elements;
    for (;;) {
        const auto end = list.find(separator);
        elements.emplace_back(list.substr(0, end));
        if (end == std::string_view::npos)
            return elements;
        list.remove_prefix(end + 1);
    }
}

std::vector<std::string> searchPathFolders() {
    return splitPathList(environmentVariable("PATH").value_or(""));
}

}  // namespace platform
