// Other machines: the lines of an --sshloginfile as GNU parallel reads
// them, and the pictures cut into groups (their order kept, pictures that
// load one another's kept together), with the size the runner chooses.
#include <gtest/gtest.h>

#include "render/remote_groups.h"
#include "render/ssh_master.h"

namespace {

using Groups = std::vector<std::vector<int>>;

struct GroupCase {
    const char* name;
    std::vector<render::PendingJob> pending;
    int perJob;
    Groups groups;
};

TEST(RemoteGroups, CutInTheBatchOrderWithTiedPicturesTogether) {
    const GroupCase cases[] = {
        {"none", {}, 3, {}},
        {"even", {{1, {}}, {2, {}}, {3, {}}, {4, {}}}, 2, {{1, 2}, {3, 4}}},
        {"a rest", {{1, {}}, {2, {}}, {3, {}}}, 2, {{1, 2}, {3}}},
        {"gaps in the numbers", {{2, {}}, {5, {}}, {9, {}}}, 2, {{2, 5}, {9}}},
        {"one a group", {{1, {}}, {2, {}}}, 1, {{1}, {2}}},
        // 3 loads 1's picture: they go together, in the batch file's order,
        // even past the size; the rest follow in order.
        {"a tie past the size", {{1, {}}, {2, {}}, {3, {1}}, {4, {}}}, 1, {{1, 3}, {2}, {4}}},
        {"a chain", {{1, {}}, {2, {1}}, {3, {2}}, {4, {}}}, 2, {{1, 2, 3}, {4}}},
        {"a tie that does not fit the open group",
         {{1, {}}, {2, {}}, {3, {4}}, {4, {}}},
         3,
         {{1, 2}, {3, 4}}},
        {"a picture done already (not pending) ties nothing", {{2, {1}}, {3, {}}}, 1, {{2}, {3}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render::formGroups(c.pending, c.perJob), c.groups) << c.name;
}

TEST(RemoteGroups, SizeGivesEachSlotAboutFourGroupsOfAtMostTen) {
    EXPECT_EQ(render::picturesPerJob(40, 2), 5);
    EXPECT_EQ(render::picturesPerJob(41, 2), 6);
    EXPECT_EQ(render::picturesPerJob(3, 4), 1);
    EXPECT_EQ(render::picturesPerJob(0, 0), 1);
    EXPECT_EQ(render::picturesPerJob(10000, 2), 10);
}

TEST(SshLoginFile, LinesAsParallelReadsThem) {
    auto machines =
        render::readMachines("# the farm\n4/me@far\n\n  :  \nnear\n2/ssh -p 2222 me@odd\n0/zero\n");
    ASSERT_EQ(machines.size(), 5u);
    EXPECT_EQ(machines[0].slots, 4);
    EXPECT_EQ(machines[0].login, "me@far");
    EXPECT_EQ(machines[0].command, "");
    EXPECT_EQ(machines[1].login, ":");
    EXPECT_EQ(machines[2].slots, 0);
    EXPECT_EQ(machines[2].login, "near");
    EXPECT_EQ(machines[3].slots, 2);
    EXPECT_EQ(machines[3].command, "ssh -p 2222");
    EXPECT_EQ(machines[3].login, "me@odd");
    EXPECT_EQ(machines[4].login, "0/zero");  // no slots of 0: a name, as parallel reads it
    for (std::size_t i = 0; i < machines.size(); ++i)
        EXPECT_EQ(machines[i].number, static_cast<int>(i) + 1);

    EXPECT_EQ(render::machineLine(machines[0], "ssh -o X=1"), "4/ssh -o X=1 me@far");
    EXPECT_EQ(render::machineLine(machines[1], "ssh -o X=1"), ":");
    EXPECT_EQ(render::machineLine(machines[2], "ssh"), "ssh near");
}

}  // namespace
