// The audio layer by itself, on the null output: handles, playback limits, slides, positions.
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "SoundFixtures.h"

namespace {

using namespace plm::platform;
using plmtest::Peak;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts the layer at 44100 Hz, so RenderFrames(4410) is 100 ms of output
        // throughout; the fixture writes its two sound files into a fresh temporary folder first.
        ASSERT_TRUE(audio->Init(kDefaultAudioDevice, 44100, 0, 0));
        plmtest::WriteFile(folder.file("level.wav"), plmtest::MakeLevelWav(44100));
        plmtest::WriteFile(folder.file("tiny.mod"), plmtest::MakeTinyMod());
    }
    // The layer takes a file's bytes; a missing file reads as none.
    std::vector<uint8_t> Bytes(const std::string& name) const {
        std::string bytes = plmtest::ReadFile(folder.file(name));
        return {bytes.begin(), bytes.end()};
    }
    AudioHandle LoadLevel(int playbacks, uint32_t flags) {
        // Every level sample loops, so it is still playing however many frames a test renders.
        return audio->SampleLoad(Bytes("level.wav"), playbacks, flags | kAudioLoop);
    }

    plmtest::TempFolder folder;
    std::shared_ptr<Audio> audio = CreateAudio(AudioOutput::Null);
};

TEST_F(AudioTest, StartUpChecks) {
    EXPECT_EQ(audio->GetVersion(), 0x20002u);
    EXPECT_FALSE(audio->Init(0, 44100, 0, 0));  // only the default device
    EXPECT_FALSE(audio->Init(kDefaultAudioDevice, 100, 0, 0));
    EXPECT_FALSE(audio->Free());  // the failed start left it stopped
    EXPECT_FALSE(audio->Pause());
    EXPECT_EQ(audio->GetConfig(7), -1);
}

// Each freed handle is refused by every call, and a restart of the layer continues the handle
// count instead of starting again.
TEST_F(AudioTest, StaleHandlesAreRefusedAndNeverReused) {
    AudioHandle sample = LoadLevel(1, 0);
    AudioHandle music = audio->MusicLoad(Bytes("tiny.mod"), 0);
    AudioHandle channel = audio->SampleGetChannel(sample);
    ASSERT_NE(sample, kNoAudio);
    ASSERT_NE(music, kNoAudio);
    ASSERT_NE(channel, kNoAudio);
    ASSERT_TRUE(audio->SampleFree(sample));  // its channel goes with it
    ASSERT_TRUE(audio->MusicFree(music));
    // In these calls, -1 leaves rate or volume as it is and -101 leaves pan; the slide test below
    // shows this, where only the volume slide runs.
    for (AudioHandle h : {sample, music, channel}) {
        int32_t volume = 123;
        EXPECT_FALSE(audio->ChannelPlay(h, true)) << h;
        EXPECT_FALSE(audio->ChannelSetAttributes(h, -1, 50, -101)) << h;
        EXPECT_FALSE(audio->ChannelGetAttributes(h, nullptr, &volume, nullptr)) << h;
        // A failed get leaves its out-parameters untouched.
        EXPECT_EQ(volume, 123);
        EXPECT_FALSE(audio->ChannelSlideAttributes(h, -1, -2, -101, 10)) << h;
        EXPECT_EQ(audio->ChannelIsActive(h), ChannelStopped);
        EXPECT_EQ(audio->ChannelGetPosition(h), -1);
        EXPECT_FALSE(audio->SampleFree(h));
        EXPECT_FALSE(audio->MusicFree(h));
    }
    // A new start hands out new handles only.
    ASSERT_TRUE(audio->Init(kDefaultAudioDevice, 44100, 0, 0));
    AudioHandle again = LoadLevel(1, 0);
    // The first handle after the restart is above every handle given before it.
    EXPECT_GT(again, channel);
    EXPECT_EQ(audio->SampleGetChannel(sample), kNoAudio);
}

TEST_F(AudioTest, PlaybackLimit) {
    // Flags 0: once both playbacks are busy, a further request gets kNoAudio.
    AudioHandle strict = LoadLevel(2, 0);
    AudioHandle a = audio->SampleGetChannel(strict);
    AudioHandle b = audio->SampleGetChannel(strict);
    ASSERT_TRUE(audio->ChannelPlay(a, true));
    ASSERT_TRUE(audio->ChannelPlay(b, true));
    EXPECT_EQ(audio->SampleGetChannel(strict), kNoAudio);  // both busy, no take-over
    audio->ChannelStop(a);
    AudioHandle c = audio->SampleGetChannel(strict);  // the stopped one gives its place
    EXPECT_NE(c, kNoAudio);
    // The stopped channel's handle went with its place, so it is refused.
    EXPECT_FALSE(audio->ChannelPlay(a, true));

    // With kSampleTakeOverOldest a full sample takes over the channel that has played longest
    // instead of refusing.
    AudioHandle shared = LoadLevel(2, kSampleTakeOverOldest);
    AudioHandle x = audio->SampleGetChannel(shared);
    audio->ChannelPlay(x, true);
    audio->RenderFrames(100);
    AudioHandle y = audio->SampleGetChannel(shared);
    audio->ChannelPlay(y, true);
    audio->ChannelPlay(x, true);  // restarted: now y has played longest
    // The take-over stops y, whose handle is then refused, while x keeps playing.
    AudioHandle z = audio->SampleGetChannel(shared);
    EXPECT_NE(z, kNoAudio);
    EXPECT_EQ(audio->ChannelIsActive(y), ChannelStopped);
    EXPECT_FALSE(audio->ChannelSetAttributes(y, -1, 10, -101));
    EXPECT_EQ(audio->ChannelIsActive(x), ChannelPlaying);
}

TEST_F(AudioTest, SlidesOfPanAndRate) {
    AudioHandle sample = LoadLevel(1, 0);
    AudioHandle ch = audio->SampleGetChannel(sample);
    audio->ChannelSetAttributes(ch, -1, 100, -100);
    audio->ChannelPlay(ch, true);
    // Halfway through, at 2205 frames (50 ms of the 100 ms slide), the rate is 44100 + (22050 -
    // 44100) / 2 = 33075 and the pan is -100 + 200 / 2 = 0.
    ASSERT_TRUE(audio->ChannelSlideAttributes(ch, 22050, -1, 100, 100));
    EXPECT_EQ(audio->ChannelIsSliding(ch), kSlidingRate | kSlidingPan);
    audio->RenderFrames(2205);
    int32_t rate = 0, volume = 0, pan = 0;
    ASSERT_TRUE(audio->ChannelGetAttributes(ch, &rate, &volume, &pan));
    EXPECT_NEAR(rate, 33075, 1);
    EXPECT_EQ(volume, 100);
    EXPECT_NEAR(pan, 0, 1);
    // 2205 + 2300 frames passes the slide's end at 4410; in this mix the slide ends at frame 2205.
    auto mix = audio->RenderFrames(2300);
    EXPECT_EQ(audio->ChannelIsSliding(ch), 0u);
    EXPECT_EQ(Peak(mix, 0, 2205), 0.0f);  // full right once the slide is over
    EXPECT_NEAR(Peak(mix, 1, 2205), 0.5f, 1e-6);
    EXPECT_EQ(audio->ChannelIsActive(ch), ChannelPlaying);  // only a volume slide to -2 stops
    // A direct set ends a running slide of that attribute.
    audio->ChannelSlideAttributes(ch, -1, 0, -101, 1000);
    audio->ChannelSetAttributes(ch, -1, 70, -101);
    EXPECT_EQ(audio->ChannelIsSliding(ch), 0u);
}

TEST_F(AudioTest, SamplePositionsAreBytesOfTheFile) {
    // 16-bit stereo at 22050 Hz: 4 bytes a frame, played at the output's 44100 Hz.
    std::vector<int16_t> frames(2 * 22050, 8000);
    plmtest::WriteFile(folder.file("stereo.wav"), plmtest::MakeWav(frames, 2, 22050));
    AudioHandle sample = audio->SampleLoad(Bytes("stereo.wav"), 1, 0);
    ASSERT_NE(sample, kNoAudio);
    int32_t rate = 0;
    // On the sample handle itself, the attributes are the sample's own, so the rate is the file's
    // 22050 Hz.
    ASSERT_TRUE(audio->ChannelGetAttributes(sample, &rate, nullptr, nullptr));
    EXPECT_EQ(rate, 22050);
    AudioHandle ch = audio->SampleGetChannel(sample);
    audio->ChannelPlay(ch, true);
    auto mix = audio->RenderFrames(4410);  // 100 ms of output
    // 4410 output frames at 44100 Hz are 0.1 s, which is 2205 source frames of 4 bytes; the
    // tolerance is one frame.
    EXPECT_NEAR(audio->ChannelGetPosition(ch), 4 * 2205, 4);
    EXPECT_NEAR(Peak(mix, 0, 100), 8000.0f / 32768.0f, 1e-3);
    EXPECT_TRUE(audio->ChannelSetPosition(ch, 4 * 11025));
    EXPECT_EQ(audio->ChannelGetPosition(ch), 4 * 11025);
    // The data holds 22050 frames, 4 * 22050 bytes, so this offset lies past the last frame.
    EXPECT_FALSE(audio->ChannelSetPosition(ch, 4 * 22050));  // beyond the end
}

TEST_F(AudioTest, ModuleRateDrivesItsTempo) {
    AudioHandle music = audio->MusicLoad(Bytes("tiny.mod"), kAudioLoop);
    // 88200 is twice the output's 44100 Hz, so the module plays at double tempo.
    ASSERT_TRUE(audio->ChannelSetAttributes(music, 88200, -1, -101));
    audio->ChannelPlay(music, true);
    audio->RenderFrames(4410);  // 100 ms: ten rows of 20 ms at twice the speed
    int64_t pos = audio->ChannelGetPosition(music);
    EXPECT_EQ(pos & 0xFFFF, 1);
    EXPECT_NEAR(pos >> 16, 2, 1);
}

TEST_F(AudioTest, TruncatedFilesAreRefusedOrPlayedNeverACrash) {
    const std::string wav = plmtest::MakeToneWav(2000, 300.0);
    const std::string mod = plmtest::MakeTinyMod();
    // Cuts from 0 bytes (an empty file) up to the whole file in steps of 7; a refused load gives
    // kNoAudio, and the play, render and free calls must then simply fail.
    for (size_t n = 0; n < wav.size(); n += 7) {
        plmtest::WriteFile(folder.file("cut.wav"), wav.substr(0, n));
        AudioHandle s = audio->SampleLoad(Bytes("cut.wav"), 1, kAudioLoop);
        audio->ChannelPlay(s, true);
        audio->RenderFrames(64);
        audio->SampleFree(s);
    }
    // Steps of 61 bytes give fewer cuts of the module than of the wav.
    for (size_t n = 0; n < mod.size(); n += 61) {
        plmtest::WriteFile(folder.file("cut.mod"), mod.substr(0, n));
        AudioHandle m = audio->MusicLoad(Bytes("cut.mod"), kAudioLoop);
        audio->ChannelPlay(m, true);
        audio->RenderFrames(256);
        audio->MusicFree(m);
    }
    // A missing file reads as no bytes, which both loaders refuse.
    EXPECT_EQ(audio->SampleLoad(Bytes("missing.wav"), 1, 0), kNoAudio);
    EXPECT_EQ(audio->MusicLoad(Bytes("missing.mod"), 0), kNoAudio);
}

}  // namespace
