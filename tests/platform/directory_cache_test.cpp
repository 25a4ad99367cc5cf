#include "platform/directory_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/letter_case.h"
#include "support/scratch_dir.h"

namespace {

// Every allocation of this test program is counted, so that a test can show
// that a look-up allocates nothing.
std::atomic<long> allocationCount{0};

}  // namespace

void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

std::string gifName(int number) {
    return "pic" + std::to_string(number) + ".gif";
}

std::string upper(std::string name) {
    for (char& c : name)
        c = platform::upperCaseLetter(c);
    return name;
}

}  // namespace

TEST(DirectoryListing, FindsEveryNameInAnyCaseAsTheFolderGrows) {
    ScratchDir dir;
    for (int i = 0; i < 100; ++i)
        ScratchDir::write(gifName(i), "");
    platform::DirectoryListing listing("");
    ASSERT_TRUE(listing.exists());
    ASSERT_EQ(listing.size(), 100u);
    // Names the program notes as created, many times the index's first size.
    for (int i = 100; i < 5000; ++i)
        listing.noteCreated(gifName(i), platform::attribute::kArchive);
    ASSERT_EQ(listing.size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        auto found = listing.findIgnoringCase(upper(gifName(i)));
        ASSERT_TRUE(found) << gifName(i);
        EXPECT_EQ(found->hostName, gifName(i));  // the name as on the disk
        EXPECT_TRUE(found->validDosName);
    }
    EXPECT_EQ(listing.entry(4999).hostName, gifName(4999));  // in the order added
    EXPECT_FALSE(listing.findIgnoringCase("PIC5000.GIF"));
    EXPECT_FALSE(listing.findIgnoringCase("PIC1.GI"));

    listing.noteRemoved("pic7.gif");
    EXPECT_FALSE(listing.findIgnoringCase("PIC7.GIF"));
    listing.noteCreated("pic7.gif", platform::attribute::kArchive);
    EXPECT_TRUE(listing.findIgnoringCase("PIC7.GIF"));
    EXPECT_EQ(listing.size(), 5000u);  // the old entry came back, none was added
}

TEST(DirectoryListing, OfTwoCaseVariantsTheFirstReadWins) {
    ScratchDir dir;
    ScratchDir::write("mandel.gif", "");
    ScratchDir::write("MANDEL.GIF", "");
    ScratchDir::write("long name.txt", "");
    platform::DirectoryListing listing("");
    ASSERT_EQ(listing.size(), 3u);
    std::string firstRead;
    for (std::size_t i = 0; i < listing.size() && firstRead.empty(); ++i) {
        if (upper(std::string(listing.entry(i).hostName)) == "MANDEL.GIF")
            firstRead = listing.entry(i).hostName;
    }
    EXPECT_EQ(listing.findIgnoringCase("Mandel.Gif")->hostName, firstRead);
    listing.noteRemoved(firstRead);
    EXPECT_NE(listing.findIgnoringCase("Mandel.Gif")->hostName, firstRead);
    EXPECT_FALSE(listing.findIgnoringCase("LONG NAME.TXT")->validDosName);
}

TEST(DirectoryListing, ALookUpAllocatesNothing) {
    ScratchDir dir;
    // Names longer than a string keeps without allocating, so that a copy
    // made by a look-up would show.
    for (int i = 0; i < 50; ++i)
        ScratchDir::write("a long picture name " + std::to_string(i) + ".gif", "");
    platform::DirectoryListing listing("");
    const std::string present = "A LONG PICTURE NAME 49.GIF";
    const std::string absent = "A LONG PICTURE NAME 50.GIF";
    const long before = allocationCount;
    int found = 0;
    for (int i = 0; i < 1000; ++i)
        found += (listing.findIgnoringCase(present) ? 1 : 0) +
                 (listing.findIgnoringCase(absent) ? 1 : 0);
    EXPECT_EQ(allocationCount - before, 0);
    EXPECT_EQ(found, 1000);
}
