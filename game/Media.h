#pragma once
// The game's media: unpacking the archive and filling the engine's texture, map, font, sample,
// music and animation slots the game addresses by number; the music playlist and the game's
// choice of it, the background order, and the menu's two sounds.
#include <array>
#include <cstdint>
#include <string>

namespace tessaly {

// Gem sparkle animations 1..6 (one a colour gem).
constexpr int32_t kGemAnimations = 6;
constexpr int32_t kPlaylistFadeMs = 5000;

// The music playlists a game picks from (tracks 1..5; the title's track 6 is not among them).
constexpr std::array<const char*, 5> kGamePlaylists{{"1,3,4,5,2", "4,1,2,5,3", "5,2,3,4,1", "3,5,1,4,2", "4,2,5,1,3"}};

// Unpacks "media.pak" into the program's folder and loads every slot. False when the archive,
// a texture or the font file could not be loaded (the engine has logged which).
bool LoadMedia();
// Plays the music slots of `list` ("1,3,4,5,2") in turn, starting at entry `start`.
void StartPlaylist(const std::string& list, int32_t start);
// Fades the current entry out and the next one in (after the last, the first); nothing before
// a list was started.
void UpdatePlaylist();
// Stops every music and sample slot; the playlist stops advancing.
void StopAllSounds();
// Reseeds from the clock, starts one of the five game playlists at its first entry, and counts
// the levels of the new track from 0.
void StartRandomPlaylist();

// Reseeds from the seconds since midnight and puts the ten backgrounds in their natural order.
void InitBackgroundOrder();

// Refusal sound ("nope") and the title's pick sound ("pickazo").
void PlayNopeSound();
void PlayPickSound();

}  // namespace tessaly
