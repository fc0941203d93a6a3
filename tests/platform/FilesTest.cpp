/*
 * Checks that file writes replace a file whole or not at all, and that existence, reading and
 * deleting report the true state. Paths are built under the data folder, and failures come back as
 * return values.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Files.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace {

TEST(Files, AWriteStoppedBeforeTheRenameLeavesTheOldFileWhole) {
    vovo::test::SceneFixture f;
    std::string path = Files::DataPath() + "/savestate.txt";
    ASSERT_TRUE(Files::WriteText(path, "old and whole"));
    Files::SetFailBeforeRenameForTests(true);
    std::string error;
    EXPECT_FALSE(Files::WriteText(path, "new but never finished", &error));
    // The switch is static and would fail later writes too, so it is cleared before anything is
    // checked.
    Files::SetFailBeforeRenameForTests(false);
    EXPECT_EQ(Files::ReadText(path).value_or(""), "old and whole");
    // The next write replaces it whole.
    ASSERT_TRUE(Files::WriteText(path, "new"));
    EXPECT_EQ(Files::ReadText(path).value_or(""), "new");
}

TEST(Files, ExistsDeleteAndReadReportWhatHappened) {
    vovo::test::SceneFixture f;
    std::string path = Files::DataPath() + "/inventory.txt";
    // This relies on a data folder that does not hold the file yet.
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_FALSE(Files::ReadAll(path).has_value());
    EXPECT_TRUE(Files::Delete(path));  // nothing to delete is not an error
    ASSERT_TRUE(Files::WriteAll(path, {1, 2, 3}));
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_EQ(Files::ReadAll(path).value(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    std::string error;
    EXPECT_FALSE(Files::WriteAll(Files::DataPath() + "/no/such/dir/\0x", {1}, &error) && error.empty());
}

}  // namespace
