// The animation table: Add and its log lines, named animations, animation files and damaged ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/EngineLog.h"
#include "core/EngineState.h"
#include "sprites/AnimationProcs.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteAnimate.h"
#include "sprites/SpriteAnimateDefine.h"

namespace {

using plm::State;

class AnimationTableTest : public plmtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The table after this Init holds one blank record, so the first named animation appended
        // by define.Add lands in record 2, as the define tests expect.
        sprite.Init(4);
    }
    // Reads record i of the engine's animation table; the tests index it from 1, the way Add takes
    // its index.
    const plm::AnimationRecord& Anim(int i) { return State().Animations(i); }
    // "0,0,1,0,..." for n frames in row 0, and "t,t,..." n times.
    static std::string Pairs(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(i) + ",0";
        return s;
    }
    // Textures(2) gives "1,1", and Textures(3, 5) gives "5,5,5".
    static std::string Textures(int n, int t = 1) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(t);
        return s;
    }
    // Runs each log line through plmtest::Undated so whole lines can be compared exactly against
    // expected text.
    std::vector<std::string> UndatedLog() {
        std::vector<std::string> out;
        for (const std::string& l : Log()) out.push_back(plmtest::Undated(l));
        return out;
    }
    plm::Sprite sprite;
    plm::SpriteAnimate animate;
    plm::SpriteAnimateDefine define;
};

TEST_F(AnimationTableTest, AddFillsFramesInOrderOrReversed) {
    ASSERT_TRUE(animate.Add(1, 4, 6, 32, 30, 3, "0,0,1,0,2,0", "5,5,5", false));
    const plm::AnimationRecord& a = Anim(1);
    EXPECT_TRUE(a.Defined);
    EXPECT_EQ(a.Name, "");
    EXPECT_EQ(a.Length, 3);
    EXPECT_EQ(a.SrcX, 4);
    EXPECT_EQ(a.SrcY, 6);
    EXPECT_EQ(a.FrameWidth, 32);
    EXPECT_EQ(a.FrameHeight, 30);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(a.XFrame[k], k - 1);
        EXPECT_EQ(a.YFrame[k], 0);
        EXPECT_EQ(a.Texture[k], 5);
    }
    // Reverse: the first listed pair lands in the last slot; items read by their leading number,
    // rounded halves to even.
    ASSERT_TRUE(animate.Add(1, 0, 0, 8, 8, 3, "0, 7,1x,2.5,2,junk", " 3,4,5", true));
    // Frames read as 0, 7, 1, 2, 2, 0 ("1x" gives 1, "2.5" rounds to 2, "junk" gives 0): pairs
    // (0,7), (1,2), (2,0) stored into slots 3, 2, 1. Textures 3, 4, 5 likewise land in slots 3, 2,
    // 1.
    EXPECT_EQ(Anim(1).XFrame[1], 2);
    EXPECT_EQ(Anim(1).XFrame[2], 1);
    EXPECT_EQ(Anim(1).XFrame[3], 0);
    EXPECT_EQ(Anim(1).YFrame[3], 7);
    EXPECT_EQ(Anim(1).YFrame[2], 2);
    EXPECT_EQ(Anim(1).YFrame[1], 0);
    EXPECT_EQ(Anim(1).Texture[3], 3);
    EXPECT_EQ(Anim(1).Texture[1], 5);
}

TEST_F(AnimationTableTest, AddLimitsAndMismatchesLogTheirLinesAndStoreNothing) {
    // 64 frames is the largest length Add accepts; with Pairs(64) the last slot's X is 63.
    EXPECT_TRUE(animate.Add(2, 0, 0, 8, 8, 64, Pairs(64), Textures(64), false));
    EXPECT_EQ(Anim(2).Length, 64);
    EXPECT_EQ(Anim(2).XFrame[64], 63);
    EXPECT_TRUE(LogText().empty());

    struct Case {
        int length;
        std::string frames, textures, message;
    };
    // Third case: five numbers cannot make two pairs. Fourth: three frames but only two textures.
    const std::vector<Case> cases = {
        {65, Pairs(65), Textures(65), "Frame total > 64."},
        {0, "", "", "Frame total < 1."},
        {2, "0,0,1,0,2", "1,1", "Passed frame total does not match string parameter Length."},
        {3, Pairs(3), Textures(2), "Passed frame total does not match string parameter Length."},
    };
    for (const Case& c : cases) {
        // Deleting the log before each case makes Log() hold only the three lines this case
        // writes.
        std::remove(folder.file("data.log").c_str());
        EXPECT_FALSE(animate.Add(3, 0, 0, 8, 8, c.length, c.frames, c.textures, false)) << c.message;
        EXPECT_EQ(UndatedLog(), (std::vector<std::string>{"<bare>" + std::string(plm::kDashLine),
                                                          "Error. (Animate.Add)", c.message}));
    }
    // None of the refused cases stored record 3, so the table keeps the size the 64-frame Add gave
    // it.
    EXPECT_EQ(State().Animations.size(), 2);

    // The named form logs its own headers.
    std::remove(folder.file("data.log").c_str());
    // The mismatch check and the frame-limit check of the named form write different header lines,
    // as the expected list below shows.
    EXPECT_FALSE(define.Add("x", 0, 0, 8, 8, 2, "0,0", "1", false));
    EXPECT_FALSE(define.Add("x", 0, 0, 8, 8, 65, Pairs(65), Textures(65), false));
    EXPECT_EQ(UndatedLog(),
              (std::vector<std::string>{"<bare>" + std::string(plm::kDashLine), "Error. (AnimateDefine Add)",
                                        "Passed frame total does not match string parameter Length.",
                                        "<bare>" + std::string(plm::kDashLine), "Error. (AnimateDefine.Add)",
                                        "Frame total > 64."}));
}

TEST_F(AnimationTableTest, AddGrowsTheTableAndRefusesAnIndexOutsideItsRange) {
    // Adding at index 10 grows the table to 10, and the records it passes over (2 to 9) come out
    // undefined.
    ASSERT_TRUE(animate.Add(10, 0, 0, 8, 8, 1, "0,0", "1", false));
    EXPECT_EQ(State().Animations.size(), 10);
    for (int i = 2; i <= 9; ++i) EXPECT_FALSE(Anim(i).Defined);
    // Overwriting in place never shrinks the table.
    ASSERT_TRUE(animate.Add(3, 0, 0, 8, 8, 1, "0,0", "1", false));
    EXPECT_EQ(State().Animations.size(), 10);

    // Below 1, just above the maximum, and far above it: each is refused without growing the
    // table, and the last log line names the accepted range.
    for (int index : {0, -1, plm::kMaxAnimationTotal + 1, 2000000000}) {
        EXPECT_FALSE(animate.Add(index, 0, 0, 8, 8, 1, "0,0", "1", false)) << index;
    }
    EXPECT_EQ(State().Animations.size(), 10);
    EXPECT_EQ(plmtest::Undated(Log().back()), "Index passed to Animate.Add not between 1-16384.");
}

TEST_F(AnimationTableTest, DefineAppendsAndGetIndexIgnoresCase) {
    // Named adds append after the last record; a second name differing only in case is still
    // appended, giving record 3.
    ASSERT_TRUE(define.Add("Gem", 0, 0, 8, 8, 1, "0,0", "1", false));
    ASSERT_TRUE(define.Add("gem", 0, 0, 8, 8, 1, "1,0", "1", false));
    EXPECT_EQ(State().Animations.size(), 3);
    EXPECT_EQ(Anim(2).Name, "Gem");
    // GetIndex matches names without regard to case and returns the first match (2, not 3); an
    // unknown name gives 0.
    EXPECT_EQ(define.GetIndex("GEM"), 2);
    EXPECT_EQ(define.GetIndex("gem"), 2);
    EXPECT_EQ(define.GetIndex("bomb"), 0);
    // The blank first record has the empty name.
    EXPECT_EQ(define.GetIndex(""), 1);
}

TEST_F(AnimationTableTest, FileInitReadsAFileAndAddsTheTextureOffset) {
    // Layout: a count line, then for each record a "SrcX, SrcY, FrameWidth, FrameHeight, Length"
    // line, its frame pairs and its textures. CRLF and LF endings are both read. Record 2 here:
    // SrcX 1, frame (5,6), texture 3 + 0.5 = 3.5 rounds to 4.
    plmtest::WriteFile(folder.file("anims.txt"), "2\r\n0, 0, 32, 32, 3\r\n0, 0, 1, 0, 2, 0\r\n2, 2, 3\r\n"
                                                  "1,2,3,4,1\n5,6\n3\n");
    // FileInit overwrites record 2's fields but leaves its Name, as the checks below show.
    define.Add("kept", 0, 0, 8, 8, 1, "0,0", "1", false);  // record 2 keeps its name
    animate.Add(5, 0, 0, 8, 8, 1, "0,0", "1", false);
    ASSERT_TRUE(animate.FileInit("anims.txt", 0.5f));
    // Record 5 existed before, yet the file's count of 2 sets the table's size.
    EXPECT_EQ(State().Animations.size(), 2);
    const plm::AnimationRecord& a = Anim(1);
    EXPECT_TRUE(a.Defined);
    EXPECT_EQ(a.Length, 3);
    EXPECT_EQ(a.FrameWidth, 32);
    EXPECT_EQ(a.XFrame[3], 2);
    // 2 + 0.5 = 2.5 rounds to 2; 3 + 0.5 = 3.5 rounds to 4 (halves to even).
    EXPECT_EQ(a.Texture[1], 2);
    EXPECT_EQ(a.Texture[3], 4);
    EXPECT_EQ(Anim(2).Name, "kept");
    EXPECT_EQ(Anim(2).SrcX, 1);
    EXPECT_EQ(Anim(2).YFrame[1], 6);
    EXPECT_EQ(Anim(2).Texture[1], 4);

    plmtest::WriteFile(folder.file("one.txt"), "1\n0,0,8,8,1\n0,0\n3\n");
    // Offset 2 on texture 3 gives 5.
    ASSERT_TRUE(animate.FileInit("one.txt", 2));
    EXPECT_EQ(Anim(1).Texture[1], 5);
}

TEST_F(AnimationTableTest, ADamagedFileKeepsItsCountAndTheRecordsReadBeforeTheDamage) {
    // Before each file: records 2 and 3 defined (SrcX 7 and 9), record 1 blank.
    auto setUpTable = [&] {
        sprite.Init(4);
        animate.Add(2, 7, 7, 8, 8, 2, "0,0,1,0", "1,1", false);
        animate.Add(3, 9, 9, 8, 8, 2, "0,0,1,0", "1,1", false);
    };
    // Whole records of the file: SrcX 100, 101, ...
    const std::string first = "100,0,8,8,1\n0,0\n1\n", second = "101,0,8,8,1\n0,0\n1\n";
    // The error block's number: 62 input past the end, 9 a count out of range, 13 not a number.
    struct Case {
        const char* name;
        std::string text;
        int number;
        int size;         // the table's size after the file
        int fileRecords;  // records 1.. that hold the file's animations
    };
    // Together these cases show the count sizing the table before any record is read, shrinking or
    // growing it, and records written one at a time: a record cut short keeps its old values. A
    // count of 3 damaged in the second record leaves record 1 from the file and records 2 and 3 as
    // set up.
    const std::vector<Case> damaged = {
        {"empty", "", 62, 3, 0},
        {"count below 1", "0\n", 9, 3, 0},
        {"negative count", "-3\n" + first, 9, 3, 0},
        {"absurd count", "99999999\n" + first, 9, 3, 0},
        {"count not a number", "x\n" + first, 13, 3, 0},
        {"one animation short", "2\n" + first, 62, 2, 1},
        {"a count that grows the table, cut short", "5\n" + first + second, 62, 5, 2},
        {"frame count above 64", "3\n" + first + "101,0,8,8,65\n", 9, 3, 1},
        {"frame count below 1", "3\n" + first + "101,0,8,8,0\n", 9, 3, 1},
        {"frames cut short", "3\n" + first + "101,0,8,8,2\n0,0,1\n", 62, 3, 1},
        {"textures cut short", "3\n" + first + "101,0,8,8,2\n0,0,1,0\n4\n", 62, 3, 1},
        {"a value that is not a number", "3\n" + first + "101,0,8,x,1\n0,0\n1\n", 13, 3, 1},
        {"a broken number", "3\n" + first + "101,0,8,8,1\n0,0\n1e\n", 13, 3, 1},
        {"a stray byte", "3\n" + first + std::string("101,0,8,8,1\n0,0\n\0\n", 18), 13, 3, 1},
        {"the third holds a word", "3\n" + first + second + "102,0,8,8,1\n0,0\nword\n", 13, 3, 2},
    };
    // Scans the log from the end for the last line that starts with "Number: " (rfind at position
    // 0 is a prefix test); gives an empty string if there is none.
    auto lastNumber = [&] {
        const std::vector<std::string> log = Log();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (plmtest::Undated(*it).rfind("Number: ", 0) == 0) return plmtest::Undated(*it);
        return std::string();
    };
    // Indexed by record number; slot 0 is unused.
    const int oldSrcX[] = {0, 0, 7, 9};  // record 1 blank
    for (const Case& c : damaged) {
        setUpTable();
        plmtest::WriteFile(folder.file("bad.txt"), c.text);
        EXPECT_FALSE(animate.FileInit("bad.txt", 0)) << c.name;
        EXPECT_EQ(lastNumber(), "Number: " + std::to_string(c.number)) << c.name;
        ASSERT_EQ(State().Animations.size(), c.size) << c.name;
        for (int a = 1; a <= c.size; ++a) {
            const plm::AnimationRecord& r = Anim(a);
            // File record a carries SrcX 99 + a: 100 from first, 101 from second.
            if (a <= c.fileRecords) {
                EXPECT_TRUE(r.Defined && r.SrcX == 99 + a && r.Length == 1) << c.name << ", record " << a;
            } else if (a <= 3) {
                // Kept as it was, the record the damage cut short included.
                EXPECT_EQ(r.Defined, a > 1) << c.name << ", record " << a;
                EXPECT_EQ(r.SrcX, oldSrcX[a]) << c.name << ", record " << a;
                EXPECT_EQ(r.Length, a > 1 ? 2 : 0) << c.name << ", record " << a;
            } else {
                // Records above 3 exist only because the file's count grew the table, and no
                // complete record reached them.
                EXPECT_FALSE(r.Defined) << c.name << ", record " << a;
            }
        }
    }

    // A file that cannot be read leaves the table as it was.
    setUpTable();
    // Both a missing file and a directory under the file's name fail before the table is touched,
    // each with its own log number.
    EXPECT_FALSE(animate.FileInit("missing.txt", 0));
    EXPECT_EQ(lastNumber(), "Number: 53");
    std::filesystem::create_directory(folder.file("folder.txt"));
    EXPECT_FALSE(animate.FileInit("folder.txt", 0));
    EXPECT_EQ(lastNumber(), "Number: 75");
    ASSERT_EQ(State().Animations.size(), 3);
    EXPECT_FALSE(Anim(1).Defined);
    EXPECT_EQ(Anim(2).SrcX, 7);
    EXPECT_EQ(Anim(3).SrcX, 9);
    const std::string log = LogText();
    EXPECT_NE(log.find("Error: (Animate.FileInit)"), std::string::npos);
    EXPECT_NE(log.find("Filename=missing.txt"), std::string::npos);
}

TEST_F(AnimationTableTest, LeadingNumberReadsTheNumberAtTheStart) {
    struct Case {
        const char* text;
        double value;
    };
    // "1 2" reads as 12, so spaces inside the number are passed over; "1e" stops at the broken
    // exponent and gives 1; a lone "+" gives 0.
    for (const Case& c : std::vector<Case>{{" 3", 3}, {"3x", 3}, {"", 0}, {"abc", 0}, {"-2.5", -2.5}, {"1 2", 12},
                                           {"1e2", 100}, {"1e", 1}, {".5", 0.5}, {"+", 0}}) {
        EXPECT_EQ(plm::LeadingNumber(c.text), c.value) << c.text;
    }
}

}  // namespace
