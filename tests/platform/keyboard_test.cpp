// Keys as the terminal sends them, turned into the codes of a PC keyboard.
#include "platform/keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace platform::keyboard {
namespace {

struct KeyCase {
    std::string bytes;
    DosKey key;
};

TEST(DecodeKey, SequencesOfXtermCompatibleTerminals) {
    const KeyCase cases[] = {
        {"a", {false, 'a'}},
        {"\r", {false, 13}},
        {" ", {false, 32}},
        {"!", {false, '!'}},
        {"\x7f", {false, 8}},  // Backspace
        {"\x08", {false, 8}},
        {std::string("\0", 1), {true, 3}},
        {"\x1bOP", {true, 59}},
        {"\x1b[11~", {true, 59}},
        {"\x1b[[A", {true, 59}},
        {"\x1bOQ", {true, 60}},
        {"\x1b[12~", {true, 60}},
        {"\x1b[1;2Q", {true, 60}},  // with a modifier
        {"\x1b[15~", {true, 63}},
        {"\x1b[17~", {true, 64}},
        {"\x1b[21~", {true, 68}},
        {"\x1b[24~", {true, 134}},
        {"\x1b[H", {true, 71}},
        {"\x1bOH", {true, 71}},
        {"\x1b[1~", {true, 71}},
        {"\x1b[7~", {true, 71}},
        {"\x1b[A", {true, 72}},
        {"\x1bOA", {true, 72}},
        {"\x1b[1;5A", {true, 72}},
        {"\x1b[5~", {true, 73}},
        {"\x1b[D", {true, 75}},
        {"\x1b[C", {true, 77}},
        {"\x1b[F", {true, 79}},
        {"\x1bOF", {true, 79}},
        {"\x1b[4~", {true, 79}},
        {"\x1b[8~", {true, 79}},
        {"\x1b[B", {true, 80}},
        {"\x1bOB", {true, 80}},
        {"\x1b[6~", {true, 81}},
        {"\x1b[2~", {true, 82}},
        {"\x1b[3~", {true, 83}},
        {"\x1b[Z", {true, 15}},
        {"\xc3\xa4", {false, 0x84}},     // UTF-8 a-umlaut is CP437 0x84
        {"\xe2\x96\x88", {false, 219}},  // full block
        {"\xe2\x82\xac", {false, '?'}},  // the euro sign has no CP437 code
    };
    for (const KeyCase& c : cases) {
        Decoded decoded = decodeKey(c.bytes, true);
        EXPECT_EQ(decoded.kind, Decoded::Kind::Key) << c.bytes.substr(1);
        EXPECT_EQ(decoded.key, c.key) << c.bytes.substr(1);
        EXPECT_EQ(decoded.consumed, c.bytes.size()) << c.bytes.substr(1);
    }
}

TEST(DecodeKey, EscAloneAndUnfinishedSequences) {
    // While more may follow, a start of a sequence waits for it.
    for (std::string start : {"\x1b", "\x1b[", "\x1bO", "\x1b[1", "\x1b[1;5", "\x1b[[", "\xc3"}) {
        EXPECT_EQ(decodeKey(start, true).kind, Decoded::Kind::Incomplete) << start.substr(1);
    }
    // Once nothing more comes, ESC is the Esc key, and the rest keys of their own.
    for (std::string start : {"\x1b", "\x1b[", "\x1bO", "\x1b[1;5"}) {
        Decoded decoded = decodeKey(start, false);
        EXPECT_EQ(decoded.kind, Decoded::Kind::Key) << start.substr(1);
        EXPECT_EQ(decoded.key, (DosKey{false, 27})) << start.substr(1);
        EXPECT_EQ(decoded.consumed, 1u) << start.substr(1);
    }
    // ESC followed by a plain key: Esc first, the key next.
    Decoded escThenY = decodeKey("\x1by", true);
    EXPECT_EQ(escThenY.key, (DosKey{false, 27}));
    EXPECT_EQ(escThenY.consumed, 1u);
    // A lone UTF-8 lead byte at the end is taken as its CP437 code.
    EXPECT_EQ(decodeKey("\xc3", false).key, (DosKey{false, 0xc3}));
    // Keys DOS does not have are skipped whole.
    for (std::string unknown : {"\x1b[99~", "\x1b[E", "\x1bOx", "\x1b[200~"}) {
        Decoded decoded = decodeKey(unknown, true);
        EXPECT_EQ(decoded.kind, Decoded::Kind::Ignored) << unknown.substr(1);
        EXPECT_EQ(decoded.consumed, unknown.size()) << unknown.substr(1);
    }
}

// Keys read from a pipe, as a user's answer file gives them.
std::vector<DosKey> readAllFromPipe(const std::string& bytes) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(ends[1]);
    KeyReader reader(ends[0], true);
    std::vector<DosKey> keys;
    while (auto key = reader.next())
        keys.push_back(*key);
    close(ends[0]);
    return keys;
}

TEST(KeyReader, PipedKeysUntilTheEnd) {
    std::vector<DosKey> expected = {{false, 'y'}, {false, 13},  {false, 13}, {true, 72},
                                    {false, 13},  {false, 'n'}, {false, 27}};
    EXPECT_EQ(readAllFromPipe("y\n\r\x1b[A\r\nn\x1b"), expected);
    EXPECT_TRUE(readAllFromPipe("").empty());
}

// A sequence longer than any key's is dropped whole, its rest as it arrives:
// none of its digits turns into a key, and what follows it is a key again.
TEST(KeyReader, AnOverlongSequenceIsDroppedWhole) {
    const std::string digits(5000, '1');
    EXPECT_EQ(decodeKey("\x1b[" + digits, true).kind, Decoded::Kind::Overlong);
    std::vector<DosKey> expected = {{false, 'x'}, {false, 'y'}};
    EXPECT_EQ(readAllFromPipe("\x1b[" + digits + "~x\x1b[" + digits + ";" + digits + "~y"),
              expected);
    EXPECT_EQ(readAllFromPipe("\x1b[" + digits + "\rz"),
              (std::vector<DosKey>{{false, 13}, {false, 'z'}}));
}

}  // namespace
}  // namespace platform::keyboard
