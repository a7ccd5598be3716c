/*
 * Tests how media loading fills the engine's texture, sample, music, animation, map and font slots
 * from the media archive, and how it fails when the archive is missing, cut short, or lacks a
 * required file. Tests also drive StartPlaylist, UpdatePlaylist and StartRandomPlaylist over the
 * loaded music tracks. PlaylistTest loads the media in its set-up, so each playlist test starts
 * with all six music slots filled.
 */
#include "game/Media.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/EngineState.h"
#include "core/PakFormat.h"
#include "game/GameFixture.h"
#include "game/GameState.h"
#include "game/MediaLayout.h"

namespace {

using plmtest::GameEngineTest;
using namespace tessaly;

TEST_F(GameEngineTest, LoadMediaFillsEverySlot) {
    ASSERT_TRUE(LoadMedia());
    plm::EngineState& s = plm::State();
    // Texture slots 1, 3, 4 and 5 must load with colour key 0, and slot 2 must stay empty.
    for (int slot : {1, 3, 4, 5}) {
        EXPECT_TRUE(s.Textures(slot).Loaded) << slot;
        EXPECT_EQ(s.Textures(slot).ColorKey, 0u) << slot;
    }
    EXPECT_FALSE(s.Textures(2).Loaded);
    EXPECT_EQ(s.Textures(1).Width, 1024);
    EXPECT_EQ(G().Media.SampleCount, 16);
    EXPECT_EQ(G().Media.MusicCount, 6);
    for (int slot = 1; slot <= 16; ++slot) EXPECT_NE(s.SampleTable(slot).Handle, 0u) << slot;
    for (int slot = 1; slot <= 6; ++slot) EXPECT_NE(s.MusicTable(slot).Handle, 0u) << slot;
    // Each animation row sits 33 pixels below the last: animation 1 starts at y 0 and animation 6
    // at y 165, each 31 frames of 32 pixels.
    for (int a = 1; a <= 6; ++a) {
        const plm::AnimationRecord& r = s.Animations(a);
        EXPECT_TRUE(r.Defined) << a;
        EXPECT_EQ(r.SrcY, (a - 1) * 33) << a;
        EXPECT_EQ(r.Length, 31) << a;
        EXPECT_EQ(r.FrameWidth, 32);
    }
    // The board map: 25 x 19 cells of 32 pixels on the game sheet, drawn from (13, -9).
    plm::PelmarEngine& e = E();
    EXPECT_TRUE(s.Map.MapInitialised);
    EXPECT_EQ(e.Map()->GetWidth(), 25);
    EXPECT_EQ(e.Map()->GetHeight(), 19);
    EXPECT_EQ(e.Map()->GetHowManyLayers(), 1);
    EXPECT_EQ(e.Map()->GetSourceTilesAcross(), 31);
    EXPECT_EQ(e.Map()->ScreenX(), 13);
    EXPECT_EQ(e.Map()->ScreenY(), -9);
    // Font 1 measures the game's texts: capitals, digits and the blank.
    for (const char* text : {"WELCOME GUEST", "CLICK HERE TO CHANGE PLAYER", "1234567890"})
        EXPECT_GT(E().Font()->GetStringWidth(1, text, 1, 1, 1), 10.0f * std::string(text).size()) << text;
    EXPECT_GT(E().Font()->GetStringWidth(2, "0123456789", -2, 1, 1), 0.0f);
    EXPECT_GT(E().Font()->GetStringWidth(3, "C", 0, 1, 1), 0.0f);
    // The archive's files lie in the program's folder until the session cleans them up.
    EXPECT_TRUE(std::filesystem::exists(folder.file("t1.png")));
    // Cleanup removes unpacked files such as t1.png but leaves gdata.dat in place.
    E().Pak()->CleanUp(false);
    EXPECT_FALSE(std::filesystem::exists(folder.file("t1.png")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("gdata.dat")));
}

TEST_F(GameEngineTest, LoadMediaFailsWithoutItsArchive) {
    std::filesystem::remove(folder.file("media.pak"));
    EXPECT_FALSE(LoadMedia());
    // A copy of the built archive cut to its first 100000 bytes must also fail, and texture slot 1
    // must not be marked loaded.
    const std::string damaged = plmtest::ReadFile(plmtest::BuildBinFile("media.pak")).substr(0, 100000);
    plmtest::WriteFile(folder.file("media.pak"), damaged);
    EXPECT_FALSE(LoadMedia());
    EXPECT_FALSE(plm::State().Textures(1).Loaded);
}

// The build's archive with one file left out or replaced: a texture or the font file the game
// cannot do without fails the loading; a missing sound only leaves its slot empty.
TEST_F(GameEngineTest, LoadMediaFailsOnAMissingTextureOrABadFontFile) {
    // Unpacks every entry of the built archive with the media key, so that each case below can
    // rebuild the archive with one file changed.
    const std::string archive = plmtest::ReadFile(plmtest::BuildBinFile(media::kPakName));
    plm::PakIndex index;
    std::string error;
    ASSERT_TRUE(plm::ReadPakIndex(archive, index, error)) << error;
    std::vector<plm::PakFile> files;
    for (size_t i = 0; i < index.Entries.size(); ++i) {
        plm::PakFile f{index.Entries[i].Name, {}};
        ASSERT_TRUE(plm::PakEntryData(archive, index, i, media::kPakKey, f.Data)) << f.Name;
        files.push_back(std::move(f));
    }
    struct Case {
        const char* file;
        const char* replacement;  // nullptr: left out
        bool loads;
    };
    for (Case c : {Case{"modes.png", nullptr, false}, {"previews.png", "not a picture", false},
                   {"font.dat", "2\r\n1,3,x\r\n", false},
                   {"pop.wav", nullptr, true}}) {
        std::vector<plm::PakFile> variant;
        for (const plm::PakFile& f : files) {
            // Every other file is copied as it is; the named file is either replaced by the case's
            // text or, when the replacement is null, left out.
            if (f.Name != c.file)
                variant.push_back(f);
            else if (c.replacement)
                variant.push_back({f.Name, c.replacement});
        }
        std::string bytes;
        // Rebuilds with the same password and key, so only the changed file differs from the
        // working archive.
        ASSERT_TRUE(plm::BuildPak(variant, media::kPakPassword, media::kPakKey, false, plm::PakSalt{}, bytes, error));
        // Removes the files unpacked in the previous round, so LoadMedia must unpack this
        // variant's files.
        E().Pak()->CleanUp(false);
        plmtest::WriteFile(folder.file(media::kPakName), bytes);
        EXPECT_EQ(LoadMedia(), c.loads) << c.file << (c.replacement ? " replaced" : " left out");
    }
}

class PlaylistTest : public GameEngineTest {
protected:
    void SetUp() override {
        GameEngineTest::SetUp();
        ASSERT_TRUE(LoadMedia());
    }
    // The slot of the entry now playing, after checking that it plays.
    int Current() {
        const MediaArea& m = G().Media;
        // PlaylistPosition indexes the list from 1, and Playlist gives the music slot stored at
        // that entry.
        const int slot = m.Playlist(m.PlaylistPosition);
        EXPECT_TRUE(E().Music()->IsPlaying(slot)) << slot;
        return slot;
    }
};

TEST_F(PlaylistTest, PlaysTheListInOrderAndWraps) {
    // Before any list has started, an update leaves the position at 0.
    UpdatePlaylist();  // before any list: nothing
    EXPECT_EQ(G().Media.PlaylistPosition, 0);
    StartPlaylist("1,3,4,5,2", 1);
    EXPECT_TRUE(G().Media.PlaylistActive);
    EXPECT_EQ(G().Media.PlaylistLength, 5);
    std::vector<int> played{Current()};
    // Each update fades out the track that was playing and starts the next entry. After five
    // updates, the five-entry list wraps back to its first track.
    for (int i = 0; i < 5; ++i) {
        const int before = played.back();
        UpdatePlaylist();
        played.push_back(Current());
        EXPECT_TRUE(E().Music()->IsFading(before));
    }
    EXPECT_EQ(played, (std::vector<int>{1, 3, 4, 5, 2, 1}));
    StopAllSounds();
    EXPECT_FALSE(G().Media.PlaylistActive);
    for (int slot = 1; slot <= 6; ++slot) EXPECT_FALSE(E().Music()->IsPlaying(slot)) << slot;
}

TEST_F(PlaylistTest, OneEntryListPlaysItsTrackAgain) {
    // With one entry, the update wraps the position back to 1 and restarts track 2 from position
    // 0.
    StartPlaylist("2", 1);
    EXPECT_EQ(Current(), 2);
    UpdatePlaylist();
    EXPECT_EQ(G().Media.PlaylistPosition, 1);
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(E().Music()->Position(2), 0);
}

TEST_F(PlaylistTest, StartsAtTheGivenEntry) {
    // Spaces around the entries are accepted. Entry 3 of "4,2,5,1,3" is track 5, and three updates
    // play 1, then 3, then wrap to 4.
    StartPlaylist("4, 2,5 ,1,3", 3);
    EXPECT_EQ(Current(), 5);
    UpdatePlaylist();
    UpdatePlaylist();
    UpdatePlaylist();
    EXPECT_EQ(Current(), 4);
}

TEST_F(PlaylistTest, TheGameSetUpOrdersTheBackgroundsAndPicksAPlaylist) {
    // The background order is set to 1 through 10 in sequence.
    tessaly::InitBackgroundOrder();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(G().Session.BackgroundOrder[static_cast<size_t>(i)], i + 1);

    // StartRandomPlaylist resets the track level count to 0 and starts a five-entry list at its
    // first entry. Joined with commas, that list must equal one of kGamePlaylists.
    G().Session.TrackLevelCount = 4;
    tessaly::StartRandomPlaylist();
    EXPECT_EQ(G().Session.TrackLevelCount, 0);
    const tessaly::MediaArea& m = G().Media;
    ASSERT_EQ(m.PlaylistLength, 5);
    EXPECT_EQ(m.PlaylistPosition, 1);
    std::string list;
    for (int k = 1; k <= 5; ++k) list += (k > 1 ? "," : "") + std::to_string(m.Playlist(k));
    EXPECT_NE(std::find(tessaly::kGamePlaylists.begin(), tessaly::kGamePlaylists.end(), list),
              tessaly::kGamePlaylists.end())
        << list;
}

}  // namespace
