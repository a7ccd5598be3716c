/*
 * Checks the engine's data.log. Every line ends in CR LF and is either prefixed with a
 * month-day-year time stamp or written bare. A write flagged true starts the file afresh, and with
 * LogState false nothing is written. An error block comes out in a fixed order of lines, and a
 * write into a folder that does not exist fails without a crash.
 */
#include "core/EngineLog.h"

#include <filesystem>

#include "EngineFixture.h"

namespace {

using plmtest::EngineTest;

TEST_F(EngineTest, LogLinesAreDatedOrBareAndEndInCrLf) {
    plm::WriteLog("Session: Start", true);
    plm::WriteLog("-bare text");
    std::string text = LogText();
    for (char& c : text)
        if (c >= '0' && c <= '9') c = '#';  // the date and time: their shape only
    EXPECT_EQ(text, "##-##-#### ##:##:## Session: Start\r\n-bare text\r\n");
}

TEST_F(EngineTest, ResetLogStartsTheFileAfresh) {
    plm::WriteLog("one");
    plm::WriteLog("two");
    plm::WriteLog("x", true);
    auto lines = Log();
    // Only "x" remains: the true flag dropped "one" and "two", which were written before it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(plmtest::Undated(lines[0]), "x");
}

TEST_F(EngineTest, LogOffTouchesNoFile) {
    plm::State().LogState = false;
    plm::WriteLog("nothing", true);
    plm::LogError("Texture.Load");
    EXPECT_FALSE(std::filesystem::exists(folder.file("data.log")));
}

TEST_F(EngineTest, ErrorBlockHasItsLinesInOrder) {
    plm::LogError("Texture.Load", {"Path=" + folder.path(), "Filename=a.png"}, {"plm232", 53, "File not found"});
    auto lines = Log();
    std::vector<std::string> undated;
    for (auto& l : lines) undated.push_back(plmtest::Undated(l));
    std::vector<std::string> want = {"<bare>--------------------------------------",
                                     "Error: (Texture.Load)",
                                     "Path=" + folder.path(),
                                     "Filename=a.png",
                                     "Source: plm232",
                                     "Number: 53",
                                     "Description: File not found"};
    EXPECT_EQ(undated, want);
    // The separator is expected bare, and its length of 38 characters confirms that no stamp was
    // put in front of it.
    EXPECT_EQ(lines[0].size(), 38u);
}

TEST_F(EngineTest, WriteFailureIsSilent) {
    // An engine path below folders that do not exist makes the file open fail, and WriteLog must
    // absorb that.
    plm::State().EnginePath = folder.file("no/such/folder/");
    plm::WriteLog("lost");  // must not throw or crash
    SUCCEED();
}

TEST(LogTimestamp, FixedMonthDayYearForm) {
    // 2026-03-04 05:06:07 in local time, built from a local tm so the test holds in any zone.
    std::tm tm{};
    // tm_year counts years from 1900 and tm_mon counts months from 0. tm_mon 2 therefore appears
    // as month 03 in the expected text. tm_isdst -1 lets mktime decide on daylight saving for the
    // local zone.
    tm.tm_year = 126;
    tm.tm_mon = 2;
    tm.tm_mday = 4;
    tm.tm_hour = 5;
    tm.tm_min = 6;
    tm.tm_sec = 7;
    tm.tm_isdst = -1;
    EXPECT_EQ(plm::LogTimestamp(static_cast<int64_t>(mktime(&tm))), "03-04-2026 05:06:07");
}

}  // namespace
