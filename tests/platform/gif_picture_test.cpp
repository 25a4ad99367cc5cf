// A picture is there only as a whole GIF: its signature, the logical screen
// its video mode asks for, and the trailer last. What a killed or broken
// renderer leaves is no picture.
#include "platform/gif_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/directory_cache.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace {

// A GIF of the given signature and logical screen, else whole.
std::string gif(const char* signature, int width, int height) {
    return signature + testsupport::wholeGif(width, height).substr(6);
}

TEST(GifPicture, WholeOnlyWithSignatureScreenAndTrailer) {
    const std::string whole = gif("GIF89a", 640, 480);
    struct Case {
        const char* what;
        std::string bytes;
        bool whole;           // with no size asked for
        bool wholeAt640x480;  // with SF5's size asked for
    } cases[] = {
        {"a whole GIF89a", whole, true, true},
        {"a whole GIF87a", gif("GIF87a", 640, 480), true, true},
        {"another logical screen", gif("GIF89a", 320, 200), true, false},
        {"width and height swapped", gif("GIF89a", 480, 640), true, false},
        {"empty", "", false, false},
        {"the signature alone", "GIF89a", false, false},
        {"the header alone, a trailer byte after it", whole.substr(0, 10) + ";", true, true},
        {"cut short", whole.substr(0, whole.size() - 1), false, false},
        {"another signature", "GIF90a" + whole.substr(6), false, false},
        {"a PNG", "\x89PNG\r\n\x1a\n" + whole.substr(8), false, false},
    };
    ScratchDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir::write("PIC.GIF", c.bytes);
        EXPECT_EQ(platform::isWholeGif("PIC.GIF"), c.whole);
        EXPECT_EQ(platform::isWholeGif("PIC.GIF", platform::VideoSize{640, 480}), c.wholeAt640x480);
    }
}

TEST(GifPicture, FoundInAnyLetterCaseAndNotWithoutAFile) {
    ScratchDir folder;
    ScratchDir::write("pic.gif", gif("GIF89a", 16, 16));
    platform::resetDirectoryCache();
    EXPECT_TRUE(platform::wholeGifIn("", "PIC.GIF"));
    EXPECT_FALSE(platform::wholeGifIn("", "PIC.GIF", platform::standardVideoSize("SF5")));
    EXPECT_FALSE(platform::wholeGifIn("", "OTHER.GIF"));
}

}  // namespace
