// The launcher and about windows under SDL's dummy driver: hover lighting, tooltips, the four
// buttons' actions through the shell and message-box recorders, and the modal about box.
#include "game/Launcher.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameFixture.h"
#include "game/MediaLayout.h"
#include "game/SdlEvents.h"
#include "game/desktop/Desktop.h"
#include "game/desktop/DesktopRecorder.h"

namespace {

using tessaly::Launcher;
using tessaly::desktop::DesktopRecorder;
using tessaly::desktop::MessageBoxRecord;
namespace media = tessaly::media;

// Starts the desktop layer and copies the four media files from the build folder into the test
// folder. It then puts a DesktopRecorder in G().Run.Recorder, so shell launches and message boxes
// are recorded instead of shown, and only then opens the launcher and draws its first frame.
class LauncherTest : public plmtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string error;
        ASSERT_TRUE(tessaly::desktop::StartDesktop(error)) << error;
        for (const char* name : {media::kLauncherPicture, media::kAboutPicture, media::kHelpFile, media::kLinkFile}) {
            std::error_code ec;
            // The error_code overload reports a missing build file by its name instead of throwing
            // out of SetUp.
            std::filesystem::copy_file(plmtest::BuildBinFile(name), folder.file(name), ec);
            ASSERT_FALSE(ec) << name;
        }
        recorder = std::make_shared<DesktopRecorder>();
        G().Run.Recorder = recorder;
        ASSERT_TRUE(launcher.Open(error)) << error;
        // Frame returns true while the launcher stays open; the tests below expect false once
        // Play, a close or a quit has ended it.
        ASSERT_TRUE(launcher.Frame(now));
    }
    void TearDown() override {
        // Drops anything a test left queued, so no stale event is waiting when the next test opens
        // its windows.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        tessaly::desktop::StopDesktop();
        GameTest::TearDown();
    }

    // Lets the launcher handle everything queued.
    void Deliver() {
        // Polls with 0 until NextWindowEvent reports nothing left, and hands each event to OnEvent
        // with the fixture's fixed time.
        tessaly::desktop::WindowEvent w;
        while (tessaly::desktop::NextWindowEvent(w, 0)) launcher.OnEvent(w, now);
    }
    void Move(int32_t window, int x, int y) {
        plmtest::PushMotion(window, x, y);
        Deliver();
    }
    // Press and release are both queued before delivery, at the same point; the about test shows
    // that a release away from the pressed spot is not a click.
    void Click(int32_t window, int x, int y) {
        plmtest::PushButton(window, true, x, y);
        plmtest::PushButton(window, false, x, y);
        Deliver();
    }
    // A point inside button b.
    static int X(int b) { return media::kLauncherButtonAt[b].x + 20; }
    static int Y(int b) { return media::kLauncherButtonAt[b].y + 20; }
    void ClickButton(int b) { Click(launcher.Handle(), X(b), Y(b)); }

    std::shared_ptr<DesktopRecorder> recorder;
    Launcher launcher;
    // The clock advances only when a test moves it, which keeps the tooltip delay exact.
    uint32_t now = 10000;
};

TEST_F(LauncherTest, ButtonsLightUnderThePointerAndUnlightOverTheBackground) {
    for (int b = 0; b < media::kLauncherButtons; ++b) EXPECT_FALSE(launcher.Lit(b));
    Move(launcher.Handle(), X(media::kLauncherPlay), Y(media::kLauncherPlay));
    EXPECT_TRUE(launcher.Lit(media::kLauncherPlay));
    // Straight from one button onto another: both stay lit until the pointer crosses the background.
    Move(launcher.Handle(), X(media::kLauncherOtherGames), Y(media::kLauncherOtherGames));
    EXPECT_TRUE(launcher.Lit(media::kLauncherPlay));
    EXPECT_TRUE(launcher.Lit(media::kLauncherOtherGames));
    // (5, 5) lies on the background, off every button, so crossing it unlights all of them.
    Move(launcher.Handle(), 5, 5);
    for (int b = 0; b < media::kLauncherButtons; ++b) EXPECT_FALSE(launcher.Lit(b));
    // Hover and unhover never end the launcher, so Frame still reports it open.
    EXPECT_TRUE(launcher.Frame(now));
}

// The delay is counted from the motion delivered at now. With now at 10000, a frame at 10000 +
// kTooltipDelay - 1 shows nothing, and one at exactly 10000 + kTooltipDelay shows Help's tip.
TEST_F(LauncherTest, TooltipShowsAfterTheDelayAndNotForPlay) {
    Move(launcher.Handle(), X(media::kLauncherHelp), Y(media::kLauncherHelp));
    launcher.Frame(now + tessaly::kTooltipDelay - 1);
    EXPECT_EQ(launcher.TooltipShown(), -1);
    launcher.Frame(now + tessaly::kTooltipDelay);
    EXPECT_EQ(launcher.TooltipShown(), media::kLauncherHelp);
    // Moving onto another button hides the shown tip at once, before any frame runs.
    now += 1000;
    Move(launcher.Handle(), X(media::kLauncherPlay), Y(media::kLauncherPlay));
    EXPECT_EQ(launcher.TooltipShown(), -1);
    launcher.Frame(now + 5000);
    EXPECT_EQ(launcher.TooltipShown(), -1);  // Play has none
}

// The pointer is moved onto Play first so it is lit; the click must both choose Play and unlight
// it.
TEST_F(LauncherTest, PlayClosesTheLauncherWithPlayChosen) {
    const int32_t handle = launcher.Handle();
    Move(handle, X(media::kLauncherPlay), Y(media::kLauncherPlay));
    ClickButton(media::kLauncherPlay);
    EXPECT_TRUE(G().Run.PlayChosen);
    EXPECT_FALSE(launcher.Lit(media::kLauncherPlay));
    EXPECT_FALSE(launcher.Frame(now));
    // The handle is the SDL window ID, so a null lookup means the launcher's window was destroyed.
    EXPECT_EQ(SDL_GetWindowFromID(static_cast<Uint32>(handle)), nullptr);  // unloaded
}

TEST_F(LauncherTest, ClosingTheWindowOrAQuitEndsWithoutPlay) {
    for (Uint32 kind : {Uint32(SDL_WINDOWEVENT), Uint32(SDL_QUIT)}) {
        // Each pass opens its own launcher next to the fixture's. Neither a close event nor a quit
        // may set PlayChosen.
        Launcher other;
        std::string error;
        ASSERT_TRUE(other.Open(error));
        if (kind == SDL_QUIT)
            plmtest::PushQuit();
        else
            plmtest::PushWindowEvent(other.Handle(), SDL_WINDOWEVENT_CLOSE);
        tessaly::desktop::WindowEvent w;
        while (tessaly::desktop::NextWindowEvent(w, 0)) other.OnEvent(w, now);
        EXPECT_FALSE(other.Frame(now));
        EXPECT_FALSE(G().Run.PlayChosen);
    }
}

TEST_F(LauncherTest, HelpGoesToTheShellOrShowsItsErrorBox) {
    // With help.htm present, the click reaches the shell with its full path and no box appears.
    ClickButton(media::kLauncherHelp);
    ASSERT_EQ(recorder->ShellTargets.size(), 1u);
    EXPECT_EQ(recorder->ShellTargets[0], folder.file("help.htm"));
    EXPECT_TRUE(recorder->Boxes.empty());

    // Without the file the second click adds no shell target and shows exactly one box naming the
    // path.
    std::filesystem::remove(folder.file("help.htm"));
    ClickButton(media::kLauncherHelp);
    EXPECT_EQ(recorder->ShellTargets.size(), 1u);
    ASSERT_EQ(recorder->Boxes.size(), 1u);
    EXPECT_EQ(recorder->Boxes[0].Title, "Failed To Launch Default Web Browser!");
    EXPECT_EQ(recorder->Boxes[0].Text, "Error launching " + folder.file("help.htm"));
}

TEST_F(LauncherTest, LinkFileAddressGoesToTheShellOnlyWhenItIsAWebAddress) {
    struct Case {
        std::string contents;
        const char* shell;  // what reaches the shell, or nullptr
        const char* title;  // the box shown, or nullptr
        const char* text;
        bool exists = true;  // false: no link file
    };
    // A link file as large as a link file may be, and one byte more (refused unread).
    std::string full = "\"https://www.example.com/full\"\r\n";
    full.resize(tessaly::kMaxLinkFileBytes, ' ');
    // A quoted address passes whole. An unquoted one ends at its first comma. Values that are not
    // http or https addresses, such as a file scheme or a leading dash, get the browser box. An
    // empty or missing file gets a box titled Error.
    const Case cases[] = {
        {"\"https://www.example.com/games/\"\r\n", "https://www.example.com/games/", nullptr, nullptr},
        {"http://example.org/a,b\r\n", "http://example.org/a", nullptr, nullptr},
        {"\"file:///etc/passwd\"\r\n", nullptr, "Failed To Web Browser!", "Error launching file:///etc/passwd"},
        {"\"--help\"", nullptr, "Failed To Web Browser!", "Error launching --help"},
        {"", nullptr, "Error", nullptr},
        {"", nullptr, "Error", nullptr, false},
        {full, "https://www.example.com/full", nullptr, nullptr},
        {full + " ", nullptr, "Error", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exists ? c.contents.substr(0, 40) + " (" + std::to_string(c.contents.size()) + " bytes)" : "(no file)");
        recorder->Boxes.clear();
        recorder->ShellTargets.clear();
        // The link file's name ends in a blank; it is removed each pass so the missing-file case
        // finds none.
        std::filesystem::remove(folder.file("othergames.dat "));
        if (c.exists) plmtest::WriteFile(folder.file("othergames.dat "), c.contents);
        // A file without the final blank is not the link file.
        plmtest::WriteFile(folder.file("othergames.dat"), "\"https://wrong.example.com/\"");
        // The read counter taken before the click bounds how much an oversized file costs. Reading
        // it whole would be over kMaxLinkFileBytes bytes, while the check allows under half its
        // size.
        const uint64_t before = plmtest::BytesReadSoFar();
        ClickButton(media::kLauncherOtherGames);
        if (c.contents.size() > tessaly::kMaxLinkFileBytes) {
            EXPECT_LT(plmtest::BytesReadSoFar() - before, c.contents.size() / 2);
        }
        if (c.shell) {
            ASSERT_EQ(recorder->ShellTargets.size(), 1u);
            EXPECT_EQ(recorder->ShellTargets[0], c.shell);
        } else {
            EXPECT_TRUE(recorder->ShellTargets.empty());
        }
        if (c.title) {
            ASSERT_EQ(recorder->Boxes.size(), 1u);
            EXPECT_EQ(recorder->Boxes[0].Title, c.title);
            // A null text means only the box's title is checked.
            if (c.text) {
                EXPECT_EQ(recorder->Boxes[0].Text, c.text);
            }
        } else {
            EXPECT_TRUE(recorder->Boxes.empty());
        }
    }
}

TEST_F(LauncherTest, AboutBoxIsModalAndClosesOnOk) {
    ClickButton(media::kLauncherAbout);
    const int32_t about = launcher.AboutHandle();
    // AboutHandle is 0 whenever no about box is open.
    ASSERT_NE(about, 0);
    EXPECT_TRUE(launcher.Frame(now));
    ClickButton(media::kLauncherAbout);  // a second click while it shows opens nothing more
    EXPECT_EQ(launcher.AboutHandle(), about);
    ClickButton(media::kLauncherPlay);   // the launcher takes no input while the box shows
    EXPECT_FALSE(G().Run.PlayChosen);
    // Pressed on Ok, released off it: the box stays.
    plmtest::PushButton(about, true, media::kAboutOkAt.x + 10, media::kAboutOkAt.y + 10);
    plmtest::PushMotion(about, 5, 5);
    plmtest::PushButton(about, false, 5, 5);
    Deliver();
    EXPECT_EQ(launcher.AboutHandle(), about);
    // A full press and release on Ok closes the box and destroys its window.
    Click(about, media::kAboutOkAt.x + 10, media::kAboutOkAt.y + 10);
    EXPECT_EQ(launcher.AboutHandle(), 0);
    EXPECT_EQ(SDL_GetWindowFromID(static_cast<Uint32>(about)), nullptr);
    // Opened again, Escape closes it; then the launcher works again.
    ClickButton(media::kLauncherAbout);
    ASSERT_NE(launcher.AboutHandle(), 0);
    // Escape is sent to the about box's own window, not to the launcher's.
    plmtest::PushKey(launcher.AboutHandle(), SDL_SCANCODE_ESCAPE);
    Deliver();
    EXPECT_EQ(launcher.AboutHandle(), 0);
    ClickButton(media::kLauncherPlay);
    EXPECT_TRUE(G().Run.PlayChosen);
}

TEST(LinkFile, FirstFieldIsTheAddress) {
    // Inside quotes a comma belongs to the address, and CR LF after the closing quote ends the
    // field.
    EXPECT_EQ(tessaly::LinkFileAddress("\"https://a.example/x, y\"\r\nmore"), "https://a.example/x, y");
    // Unquoted, leading blanks are skipped and the field ends at the comma, without the blanks
    // before it.
    EXPECT_EQ(tessaly::LinkFileAddress("  http://b.example/  ,second"), "http://b.example/");
    // An unterminated quote, a bare line end and an empty string all yield an empty address.
    EXPECT_EQ(tessaly::LinkFileAddress("\"unterminated"), "");  // a damaged file
    EXPECT_EQ(tessaly::LinkFileAddress("\r\n"), "");
    EXPECT_EQ(tessaly::LinkFileAddress(""), "");
}

}  // namespace
