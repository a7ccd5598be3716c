/*
 * Checks two path helpers on edge cases: FileNameFromPath returns what follows the last backslash,
 * or the whole string when there is none, and FileHasData is false for a one-byte file, a missing
 * path and a folder, and true for a two-byte file.
 */
#include "core/Paths.h"

#include "EngineFixture.h"

namespace {

using plmtest::EngineTest;

TEST_F(EngineTest, FileNamesAndFilesWithData) {
    EXPECT_EQ(plm::FileNameFromPath("C:\\games\\t1.png"), "t1.png");
    EXPECT_EQ(plm::FileNameFromPath("plain.txt"), "plain.txt");
    EXPECT_EQ(plm::FileNameFromPath(""), "");

    plmtest::WriteFile(folder.file("one.bin"), "x");
    plmtest::WriteFile(folder.file("two.bin"), "xy");
    EXPECT_FALSE(plm::FileHasData(folder.file("one.bin")));
    EXPECT_TRUE(plm::FileHasData(folder.file("two.bin")));
    EXPECT_FALSE(plm::FileHasData(folder.file("missing.bin")));
    EXPECT_FALSE(plm::FileHasData(folder.path()));  // a folder is not a file
}

}  // namespace
