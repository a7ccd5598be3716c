/*
 * Sets up the game's media and its music playlist. LoadMedia fills the engine in a fixed order: it
 * unpacks the archive, loads the textures, sets up the board map and the font, then loads the
 * samples, music and gem animations; only a failed unpack, texture or font load makes it return
 * false. The playlist lives in Game().Media: StartPlaylist turns a comma list into 1-based music
 * slots and fades in the starting entry. UpdatePlaylist then fades out the current track and moves
 * on with wraparound. UpdatePlaylist does nothing until a list with at least one entry has been
 * started.
 */
#include "Media.h"

#include <string_view>
#include <vector>

#include "Board.h"
#include "GameState.h"
#include "MediaLayout.h"
#include "common/Convert.h"
#include "common/TextFieldReader.h"
#include "core/PelmarEngine.h"

namespace tessaly {

namespace {

// The board map: 25 x 19 cells of 32 x 32 pixels, one layer, its tiles from the game sheet; drawn
// 25 x 17 cells from (13, -9) until a game moves it to the board's place.
constexpr int32_t kMapColumns = 25, kMapRows = 19;
// A negative y draws the map partly above the screen until a game moves the draw area.
constexpr int32_t kDrawAreaX = 13, kDrawAreaY = -9, kDrawColumns = 25, kDrawRows = 17;
constexpr int32_t kPickSample = 13;

// Frames 0..n-1 along one sheet row, as (column, row) pairs: "0,0,1,0,...,30,0".
std::string RowFrames(int32_t frames) {
    std::string text;
    // Three frames give "0,0,1,0,2,0": column f, row 0 of the animation's sheet row.
    for (int32_t f = 0; f < frames; ++f) text += (f ? "," : "") + std::to_string(f) + ",0";
    return text;
}

// The same texture for every frame: "1,1,...,1".
std::string SameTexture(int32_t frames, int32_t texture) {
    std::string text;
    // Three frames of texture 1 give "1,1,1".
    for (int32_t f = 0; f < frames; ++f) text += (f ? "," : "") + std::to_string(texture);
    return text;
}

// The whole-number value a playlist piece starts with (blanks skipped); 0 when there is none.
int32_t PieceValue(std::string_view piece) {
    double value = 0;
    plm::ReadNumberPrefix(piece, value);
    // The number read is rounded half to even to reach a whole slot number.
    return plm::RoundHalfEven(value);
}

void FadeInCurrent() {
    const MediaArea& m = Game().Media;
    // Fades in the slot at the current position; the position must lie within 1..PlaylistLength.
    E().Music()->FadeIn(m.Playlist(m.PlaylistPosition), Game().Settings.MusicVolume, kPlaylistFadeMs, true);
}

}  // namespace

bool LoadMedia() {
    plm::PelmarEngine& e = E();
    if (!e.Pak()->UnPack(media::kPakName, media::kPakPassword, media::kPakKey, false, "")) return false;
    for (const media::TextureFile& t : media::kMediaTextures)
        if (!e.Texture()->Load(t.slot, t.name, 0, false, 0)) return false;
    // Tiles come from the 1024-pixel sheet, 31 across, in one layer.
    e.Map()->Init(media::kTileSize, media::kTileSize, kMapColumns, kMapRows, media::kSheetSize, media::kSheetSize,
                  media::kTilesAcross, media::kTilesAcross, 1, 1, 1);
    e.Map()->SetDrawArea(kDrawAreaX, kDrawAreaY, kDrawColumns, kDrawRows);
    if (!e.Font()->Init(media::kFontFile)) return false;

    MediaArea& m = Game().Media;
    m.SampleCount = static_cast<int32_t>(media::kSamples.size());
    m.MusicCount = static_cast<int32_t>(media::kMusic.size());
    // Sample and music slots are 1-based and follow the table order; their load results are not
    // checked.
    for (int32_t slot = 1; slot <= m.SampleCount; ++slot)
        e.Sample()->Load(slot, media::kSamples[slot - 1], media::kSampleInstances[slot - 1], false);
    for (int32_t slot = 1; slot <= m.MusicCount; ++slot) e.Music()->Load(slot, media::kMusic[slot - 1], true);

    const std::string frames = RowFrames(media::kFramesPerKind);
    const std::string textures = SameTexture(media::kFramesPerKind, 1);
    // Animation i + 1 takes the 31 frames at y = i * 33, the sheet row holding kind i + 1's tiles.
    for (int32_t i = 0; i < kGemAnimations; ++i)
        e.SpriteAnimate()->Add(i + 1, 0, i * media::kTileStep, media::kTileSize, media::kTileSize,
                               media::kFramesPerKind, frames, textures, false);
    return true;
}

void StartPlaylist(const std::string& list, int32_t start) {
    MediaArea& m = Game().Media;
    std::vector<int32_t> slots;
    size_t from = 0;
    while (true) {
        const size_t comma = list.find(',', from);
        // A piece ends at the next comma or the end of the string; "1,3" gives 1 and 3, and a
        // trailing comma adds one more, empty piece.
        slots.push_back(PieceValue(std::string_view(list).substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    m.PlaylistLength = static_cast<int32_t>(slots.size());
    m.Playlist.resize(m.PlaylistLength);
    for (int32_t k = 1; k <= m.PlaylistLength; ++k) m.Playlist(k) = slots[static_cast<size_t>(k - 1)];
    // The start is not checked against the list's length.
    m.PlaylistPosition = start;
    FadeInCurrent();
    m.PlaylistActive = true;
}

void UpdatePlaylist() {
    MediaArea& m = Game().Media;
    if (m.PlaylistLength < 1) return;
    plm::Music& music = *E().Music();
    // The old track is faded out only if it is still playing; at position 0 there is none.
    if (m.PlaylistPosition > 0 && music.IsPlaying(m.Playlist(m.PlaylistPosition)))
        music.FadeOut(m.Playlist(m.PlaylistPosition), kPlaylistFadeMs);
    // After the last entry comes the first: with 5 entries, position 5 moves to 1.
    if (++m.PlaylistPosition > m.PlaylistLength) m.PlaylistPosition = 1;
    FadeInCurrent();
}

void StopAllSounds() {
    MediaArea& m = Game().Media;
    plm::PelmarEngine& e = E();
    for (int32_t slot = 1; slot <= m.MusicCount; ++slot) e.Music()->StopMusic(slot);
    // The position and list are kept; only the active flag is cleared.
    m.PlaylistActive = false;
    for (int32_t slot = 1; slot <= m.SampleCount; ++slot) e.Sample()->StopSample(slot);
}

void StartRandomPlaylist() {
    E().Lib()->RandomizeSeed(0);
    // Picks one of the game playlists, numbered 1..5, and starts it at its first entry.
    const int32_t n = E().Lib()->GetNumber(1, static_cast<int32_t>(kGamePlaylists.size()));
    StartPlaylist(kGamePlaylists[static_cast<size_t>(n - 1)], 1);
    Game().Session.TrackLevelCount = 0;
}

void InitBackgroundOrder() {
    // Seeds from the engine's timer, then sets the order to 1..10 with no shuffling here.
    E().Lib()->RandomizeSeed(E().Lib()->VBTimer());
    std::array<int32_t, 10>& order = Game().Session.BackgroundOrder;
    for (int32_t i = 1; i <= 10; ++i) order[static_cast<size_t>(i - 1)] = i;
}

void PlayNopeSound() { PlayBoardSound(kRefuseSample); }

void PlayPickSound() { PlayBoardSound(kPickSample); }

}  // namespace tessaly
