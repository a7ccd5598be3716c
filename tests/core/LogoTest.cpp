// The start-up logo as PelmarEngine plays and saves it: the file it writes and deletes, and the
// cases where a file is already there.
#include <filesystem>

#include "TextureFixture.h"
#include "core/DeviceProcs.h"
#include "core/LogoImage.h"
#include "core/PelmarEngine.h"

namespace {

using plm::State;

// Each test runs on a windowed 320x240 device whose program folder is a fresh "program/" subfolder
// of the test folder, so the plm.jpg the engine writes, keeps or deletes is only ever that test's
// own file.
class LogoTest : public plmtest::TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        program = folder.file("program/");
        std::filesystem::create_directories(program);
        State().ProgramFolder = program;
        State().Windowed = true;
        State().ScreenWidth = 320;
        State().ScreenHeight = 240;
        clock->SetStepPerRead(4);  // frames take time, so Delta moves the sequence on
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // device.
        ASSERT_TRUE(plm::init_Device());
    }

    // The reference dynamic_cast throws std::bad_cast for any other device type, so this count
    // works only while init_Device creates a SoftwareDevice.
    int64_t Presented() const { return dynamic_cast<plm::platform::SoftwareDevice&>(*State().D3DDevice).PresentCount(); }
    // The embedded logo as a string, so written and saved files can be compared with it byte for
    // byte.
    std::string LogoBytes() const { return std::string(reinterpret_cast<const char*>(plm::kLogoJpeg), plm::kLogoJpegSize); }

    std::string program;
    plm::PelmarEngine engine;
};

TEST_F(LogoTest, PlaysFromSlotOneAndDeletesTheFileItWrote) {
    // SceneInfo is switched on first, so the last check can show it is true again once PLMShowLogo
    // returns.
    engine.Scene()->SceneInfo(true);
    engine.PLMShowLogo();
    EXPECT_TRUE(State().Textures(1).Loaded);
    EXPECT_EQ(State().Textures(1).FileName, program + "plm.jpg");
    EXPECT_EQ(State().Textures(1).Width, 256);
    EXPECT_FALSE(std::filesystem::exists(program + "plm.jpg"));
    EXPECT_GT(Presented(), 25) << "the sequence and the warm-up after it";
    EXPECT_TRUE(engine.Scene()->SceneInfo()) << "restored";
}

TEST_F(LogoTest, AFileThatWasThereIsShownAndKept) {
    plmtest::WriteFile(program + "plm.jpg", LogoBytes());
    engine.PLMShowLogo();
    EXPECT_TRUE(State().Textures(1).Loaded);
    EXPECT_TRUE(std::filesystem::exists(program + "plm.jpg"));
}

TEST_F(LogoTest, AnUnreadableLogoIsSkipped) {
    plmtest::WriteFile(program + "plm.jpg", "not a picture");
    engine.PLMShowLogo();
    EXPECT_FALSE(State().Textures(1).Loaded);
    EXPECT_EQ(Presented(), 0) << "no frame drawn from the empty slot";
    EXPECT_EQ(plmtest::ReadFile(program + "plm.jpg"), "not a picture") << "not ours: left alone";
}

TEST_F(LogoTest, SaveLogoWritesTheImageOnce) {
    engine.PLMSaveLogo(folder.path());
    EXPECT_EQ(plmtest::ReadFile(folder.file("plm.jpg")), LogoBytes());
    plmtest::WriteFile(folder.file("plm.jpg"), "mine");
    engine.PLMSaveLogo(folder.path());
    EXPECT_EQ(plmtest::ReadFile(folder.file("plm.jpg")), "mine");
}

// A one-byte file already fails FileHasData (see PathsTest), and an empty one does too, so both
// are handled like no file: written anew from the embedded logo, shown and deleted, and
// overwritten by PLMSaveLogo.
TEST_F(LogoTest, AFileOfLessThanTwoBytesCountsAsAbsent) {
    for (const std::string stub : {"", "x"}) {
        plmtest::WriteFile(program + "plm.jpg", stub);
        engine.PLMShowLogo();
        EXPECT_TRUE(State().Textures(1).Loaded) << stub.size() << " bytes: written anew and shown";
        EXPECT_FALSE(std::filesystem::exists(program + "plm.jpg")) << stub.size() << " bytes";
        // No texture-load error means the stub itself was never loaded.
        EXPECT_EQ(LogText().find("Error: (Texture.Load)"), std::string::npos) << stub.size() << " bytes";

        plmtest::WriteFile(folder.file("plm.jpg"), stub);
        engine.PLMSaveLogo(folder.path());
        EXPECT_EQ(plmtest::ReadFile(folder.file("plm.jpg")), LogoBytes()) << stub.size() << " bytes";
    }
}

}  // namespace
