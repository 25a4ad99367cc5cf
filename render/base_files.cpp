/*
 * Gathers the regular files of the GROUP/MEMBER/in folders by content, then replaces each set of
 * two or more equal copies by one numbered file in the base folder. The first pass changes nothing
 * on disk; the second copies, removes and writes the lists. Between them stands a map that holds
 * paths, not bytes.
 */
#include "render/base_files.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace render {

namespace {

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Copy {
    fs::path file;      // a member's in/NAME
    fs::path baseList;  // that member's base.list
};

}  // namespace

int moveSharedIntoBase(const fs::path& groups, const fs::path& base) {
    // The copies of each content: found by size and hash, compared whole
    // with the first copy (one file in memory at a time).
    std::map<std::pair<std::uintmax_t, std::size_t>, std::vector<std::vector<Copy>>> contents;
    for (const auto& group : fs::directory_iterator(groups)) {
        if (!group.is_directory())
            continue;
        for (const auto& member : fs::directory_iterator(group.path())) {
            if (!member.is_directory() || !fs::is_directory(member.path() / "in"))
                continue;
            for (const auto& file : fs::directory_iterator(member.path() / "in")) {
                if (!file.is_regular_file())
                    continue;
                std::string bytes = bytesOf(file.path());
                auto& alike = contents[{bytes.size(), std::hash<std::string>{}(bytes)}];
                auto same = alike.begin();
                // Size and hash only narrow the search; equal bytes decide. The first copy is read
                // again from disk here, so no file may be removed until the walk is over.
                while (same != alike.end() && bytesOf(same->front().file) != bytes)
                    ++same;
                Copy copy{file.path(), member.path() / "base.list"};
                if (same == alike.end())
                    alike.push_back({copy});
                else
                    same->push_back(copy);
            }
        }
    }
    int kept = 0;
    fs::create_directories(base);
    for (auto& [key, alike] : contents) {
        for (auto& copies : alike) {
            if (copies.size() < 2)
                continue;
            std::string name = std::to_string(++kept);
            // Must come before the removals, as its source is among the files removed. It throws
            // when the base folder already has a file of that number.
            fs::copy_file(copies.front().file, base / name);
            for (const auto& copy : copies) {
                fs::remove(copy.file);
                // Appended, since one member may give up several files: when A.PAR is the first
                // content kept, each list gains A.PAR, a tab and 1.
                std::ofstream(copy.baseList, std::ios::app)
                    << copy.file.filename().string() << '\t' << name << '\n';
            }
        }
    }
    return kept;
}

}  // namespace render
