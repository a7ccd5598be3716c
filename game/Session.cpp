/*
 * Runs a game session as a state machine over the session's GameState. InitGame resets the shared
 * game areas, picks mode-dependent specials and background, sets level, quota and row interval,
 * and enters the opening hold with a banner and fade. UpdateGame first checks the menu button,
 * then drives the current state: opening and next-board holds count down into NewBoard, play runs
 * incoming rows, falling gems and input, and the menu state waits on the menu box. Meeting the
 * quota either levels up in place (modes 3 and 4) or starts a board clear, and going past kLevels
 * ends the game as won. The menu saves the current state and either restores it or quits to the
 * title through a fade.
 */
#include "Session.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "Board.h"
#include "BoardFx.h"
#include "EndSequences.h"
#include "Fade.h"
#include "Falling.h"
#include "GameState.h"
#include "IncomingRows.h"
#include "Levels.h"
#include "Matching.h"
#include "Media.h"
#include "MediaLayout.h"
#include "common/Convert.h"
#include "core/PelmarEngine.h"

namespace tessaly {
namespace {

constexpr int32_t kOpeningHoldMs = 5000;
constexpr int32_t kLevelsPerBackground = 4;
constexpr int32_t kLevelsPerTrack = 8;
constexpr int32_t kSuccessSample = 10;
constexpr const char* kSurvivalPicture = "survival.jpg";
// The incoming-row strip: its hover box, and the strict bounds a click in it must lie within.
constexpr media::Rect kStripHoverBox{192, 11, 410, 56};
// Strict bounds: a click exactly on an edge does not count as inside the strip.
constexpr int32_t kStripLeft = 195, kStripRight = 602, kStripTop = 12, kStripBottom = 67;

// Local time as seconds since midnight, used as the random seed: 01:02:03 gives 3723.
int32_t SecondsSinceMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

// Modes 3 and 4 keep the board from level to level; the others clear it at the end of each.
bool KeepsBoard(int32_t mode) { return mode == 3 || mode == 4; }

// The level's row interval; mode 4 always runs at half the last level's.
float LevelRowInterval(int32_t level) {
    // The interval comes from the level's row ticks, except mode 4, which ignores the level.
    return Game().Session.GameMode == 4 ? RowTicks(kLevels) / 2 : RowTicks(level);
}

// The state countdown of the opening and next-board holds; true when it ran out.
bool CountDown(int32_t& timer) {
    // Truncates after subtracting the frame delta; timer 10 with delta 16 becomes -6, is set to 0
    // and reports true.
    timer = plm::Int(timer - E().Delta());
    if (timer >= 0) return false;
    timer = 0;
    return true;
}

// Pins Level to kLevels, since the caller has already stepped it one past.
void WinGame() {
    SessionArea& s = Game().Session;
    s.Level = kLevels;
    Game().Frame.InGame = false;
    s.GameWon = true;
    s.GameOver = true;
}

// The quota of the next level, and a new music track every eighth level.
void NextQuota() {
    SessionArea& s = Game().Session;
    s.Quota += s.QuotaStep;
    s.GemsLeft = s.Quota;
    // Counts levels played; on the eighth the count restarts and the playlist is updated.
    if (++s.TrackLevelCount >= kLevelsPerTrack) {
        s.TrackLevelCount = 0;
        UpdatePlaylist();
    }
}

// The incoming row may drop at once when no falling gem is near the top and a preview shows.
bool RowMayDrop() { return !IsGemFallingNearTop() && E().Sprite()->IsAnyOfTheseOn(kPreviewSpriteFirst, kPreviewSpriteLast, false); }

// Any raised event closes the dialog. Event 1 quits to the title unless a leave fade is already
// pending, and event 2 restores the state saved when the menu opened.
void UpdateMenuBox() {
    SessionArea& s = Game().Session;
    s.LastGuiEvent = E().Gui()->GetEvent();
    if (!s.LastGuiEvent.eEventRaised) return;
    PlayNopeSound();
    s.DialogOpen = false;
    if (s.LastGuiEvent.eEventIndex == 1) {
        if (!Game().Frame.LeaveAfterFade) QuitToTitle();
    } else if (s.LastGuiEvent.eEventIndex == 2) {
        s.GameState = s.SavedState;
    }
}

}  // namespace

// Returns false only when mode 1 cannot load its level data; otherwise the session is fully reset
// and left in the opening state.
bool InitGame() {
    plm::PelmarEngine& e = E();
    GameState& g = Game();
    SessionArea& s = g.Session;
    // The first mode plays the level file's rows: without them there is no game to play, so the
    // game is refused before anything changes and the player is told.
    if (s.GameMode == 1 && !LoadGameData()) return false;
    s.MatchSample = 2;
    BuildGameGui();
    g.Frame.LeaveAfterFade = false;
    s.GameOver = false;
    e.Scene()->SetClearFlags(plm::TargetNotCleared);
    // Seeding from the time of day gives each game a different random sequence.
    e.Lib()->RandomizeSeed(SecondsSinceMidnight());
    ShuffleSparkleCells();
    e.Sprite()->TurnOffAll(true, true);
    e.Map()->SetDrawArea(media::kBoardOrigin.x, media::kBoardOrigin.y, 25, 17);
    WipeBoard();

    g.Cursor.CursorAlpha = 255;
    g.Cursor.CursorPulse = 0.5f;
    g.Cursor.SparkleTimer = 0;
    g.Board.MarkedCount = 0;
    s.GameWon = false;
    g.Incoming.TopRowFull = false;
    s.PointsPerGem = 10;
    s.ComboWindow = 1800;
    g.Scoring = ScoringArea{};
    g.Incoming.PreviewsShown = 0;
    g.Fx.FireworksTimer = 0;
    g.Fx.FireworksDelay = 0;
    g.Fx.FireworksSound = 0;
    // Chained assignment sets all six counters to zero.
    s.GemsLeft = s.Quota = s.QuotaStep = s.Score = s.DisplayedScore = s.RowIndex = 0;
    s.HoverPreview = false;
    // Escape with the menu box open leaves it open: the next game would show it and never close it.
    s.DialogOpen = false;

    // Mode 1 builds no specials and has no preview hover; mode 5 has its own specials builder;
    // mode 4 builds specials without the hover.
    switch (s.GameMode) {
    case 1: break;
    case 4: BuildLevelSpecials(); break;
    case 5:
        BuildLevelSpecialsMode5();
        s.HoverPreview = true;
        break;
    default:
        BuildLevelSpecials();
        s.HoverPreview = true;
        break;
    }

    s.BackgroundLoaded = -1;
    // An out-of-range start level is clamped: 0 becomes 1.
    s.Level = std::clamp(s.StartLevel, 1, kLevels);
    InitBackgroundOrder();
    // Four levels per background: levels 1 to 4 use 1, levels 5 to 8 use 2.
    s.BackgroundWanted = plm::IntDiv(s.Level - 1, kLevelsPerBackground) + 1;
    // The quota is ten gems per level: starting at level 3 needs 30.
    s.Quota = s.GemsLeft = s.Level * 10;
    s.QuotaStep = s.GameMode == 5 ? 5 : 10;
    // Mode 4 overrides this below with half the last level's interval.
    s.RowInterval = RowTicks(1);
    if (s.GameMode == 3) {
        // Modes 3 and 4 load a fixed picture here; LoadLevelBackground skips them.
        e.Texture()->Load(2, std::to_string(s.ModePicture) + "b.jpg", 0, false, 0);
    } else if (s.GameMode == 4) {
        e.Texture()->Load(2, kSurvivalPicture, 0, false, 0);
        s.RowInterval = RowTicks(kLevels) / 2;
    } else {
        LoadLevelBackground();
    }
    s.RowTimer = s.RowInterval;
    s.RowIndex = 0;

    const media::Rect banner = media::kBannerOpening;
    e.Sprite()->Activate(kLevelBannerSprite, 382, 150, 1, banner.x, banner.y, 0, 0, banner.w, banner.h, false, true);
    e.SpriteEngine()->SetFadeOnFadeOff(kLevelBannerSprite, 1.0f, 4000, true);
    // The opening hold lasts kOpeningHoldMs before NewBoard fills the board.
    s.GameState = kStateOpening;
    s.StateTimer = kOpeningHoldMs;
    StartRandomPlaylist();
    StartFade(255, -0.08f);
    return true;
}

void UpdateGame() {
    GameState& g = Game();
    SessionArea& s = g.Session;
    plm::PelmarEngine& e = E();
    const media::Rect menu = media::kMenuButtonHitBox;
    s.OverMenuButton = e.Mouse()->IsOverBox(menu.x, menu.y, menu.w, menu.h);
    // Ignored while the dialog is open; the current state is saved so Continue can return to it.
    if (g.Frame.MouseClicked && s.OverMenuButton && !s.DialogOpen) {
        s.SavedState = s.GameState;
        s.GameState = kStateMenu;
        BuildGameGui();
        s.DialogOpen = true;
        PlayNopeSound();
    }
    switch (s.GameState) {
    case kStatePlay:
        HandleIncomingRow();
        // A full top row ends the game and skips falling and input for this update.
        if (g.Incoming.TopRowFull) {
            g.Frame.InGame = false;
            s.GameOver = true;
        } else {
            UpdateFallingGems();
            HandlePlayInput();
        }
        break;
    case kStateOpening:
        if (CountDown(s.StateTimer)) {
            s.GameState = kStatePlay;
            NewBoard();
        }
        break;
    case kStateBoardClear: UpdateBoardClear(); break;
    case kStateNextBoard:
        // After the hold the level steps on; past the last level the game is won, otherwise a new
        // board and the next quota follow.
        if (CountDown(s.StateTimer)) {
            s.GameState = kStatePlay;
            s.Level += 1;
            if (s.Level > kLevels) {
                WinGame();
            } else {
                NewBoard();
                NextQuota();
            }
        }
        break;
    case kStateMenu: UpdateMenuBox(); break;
    // Quitting and unknown states do nothing here.
    default: break;  // quitting: the fade runs out
    }
}

void HandlePlayInput() {
    GameState& g = Game();
    SessionArea& s = g.Session;
    plm::Mouse& mouse = *E().Mouse();
    s.OverPreviewStrip = mouse.IsOverBox(kStripHoverBox.x, kStripHoverBox.y, kStripHoverBox.w, kStripHoverBox.h);
    if (g.Frame.MouseClicked) {
        const float x = mouse.X(), y = mouse.Y();
        // A click inside the strip may drop the row at once, and the same click is still passed to
        // ClickBoard.
        if (y > kStripTop && y < kStripBottom && x > kStripLeft && x < kStripRight && RowMayDrop()) HandleIncomingRowInstant();
        ClickBoard(false);
        // ScoreMatch can drive the count below zero, so it is clamped before the level ends.
        if (s.GemsLeft < 1) {
            s.GemsLeft = 0;
            if (KeepsBoard(s.GameMode)) LevelUp();
            else StartBoardClear();
            // Returning skips the space and right-button drop for this update.
            return;
        }
    }
    if ((E().Key()->PressedOnce(kKeySpace) || mouse.Button2PressedOnce()) && RowMayDrop()) HandleIncomingRowInstant();
}

void NewBoard() {
    plm::PelmarEngine& e = E();
    SessionArea& s = Game().Session;
    // Recomputed per level; LoadLevelBackground skips the load when it is unchanged.
    s.BackgroundWanted = plm::IntDiv(s.Level - 1, kLevelsPerBackground) + 1;
    LoadLevelBackground();
    WipeBoard();
    s.RowIndex = 0;
    s.RowInterval = LevelRowInterval(s.Level);
    const int32_t rows = PrefillRows(s.Level);
    if (rows > 0) {
        plm::Map& map = *e.Map();
        // Rows from kEntryRow to rows + 1 are filled, RowIndex stepping once per row so LevelRows
        // reads successive rows; columns are passed 1-based.
        for (int32_t y = kEntryRow; y <= rows + 1; ++y) {
            s.RowIndex += 1;
            for (int32_t x = kBoardLeft; x <= kBoardRight; ++x) {
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                map.FxOff(fx, fy, kBoardLayer);
                map.Value(fx, fy, kBoardLayer,
                          static_cast<float>(KindFirstValue(LevelRows(s.Level, s.RowIndex, x - kBoardLeft + 1))));
            }
        }
        // Prefilled gems fall into place from the bottom play row.
        StartFall(kPlayBottom, true);
    }
    ResetIncomingRow();
    PlayBoardSound(kRowDropSample);
}

// Used by the modes that keep their board: the level advances without NewBoard, so the gems stay,
// and a banner rises and fades.
void LevelUp() {
    plm::PelmarEngine& e = E();
    SessionArea& s = Game().Session;
    s.GameState = kStatePlay;
    s.Level += 1;
    if (s.Level > kLevels) {
        WinGame();
        return;
    }
    s.RowIndex = 0;
    s.RowInterval = LevelRowInterval(s.Level);
    NextQuota();
    const media::Rect banner = media::kBannerLevelUp;
    e.Sprite()->Activate(kLevelBannerSprite, 382, 240, 1, banner.x, banner.y, 0, 0, banner.w, banner.h, false, true);
    e.SpriteEngine()->SetFadeOnFadeOff(kLevelBannerSprite, 0.2f, 2000, true);
    e.SpriteEngine()->Move(kLevelBannerSprite, 0, -0.025f, 0, -500, 800, 600, 0);
    PlayBoardSound(kSuccessSample);
}

void LoadLevelBackground() {
    SessionArea& s = Game().Session;
    // Modes 3 and 4 keep a fixed picture, and an already loaded background is not reloaded.
    if (KeepsBoard(s.GameMode) || s.BackgroundWanted == s.BackgroundLoaded) return;
    // Clamped into the order list: with 5 entries a wanted background of 7 uses index 4.
    const int32_t index = std::clamp(s.BackgroundWanted, 1, static_cast<int32_t>(s.BackgroundOrder.size())) - 1;
    s.BackgroundLoaded = s.BackgroundWanted;
    E().Texture()->Load(2, std::to_string(s.BackgroundOrder[index]) + "b.jpg", 0, false, 0);
}

void BuildGameGui() {
    plm::Gui& gui = *E().Gui();
    // Rebuilt from scratch: the menu box tile, then the Leave and Continue buttons.
    gui.Reset();
    const media::Rect box = media::kMenuBox;
    gui.AddTile(1, box.x, box.y, box.w, box.h, media::kMenuBoxAt.x, media::kMenuBoxAt.y, 1, 255, 0, true);
    const media::Rect leaveUp = media::kLeaveUp, leaveDown = media::kLeaveDown;
    gui.AddButton(1, leaveUp.w, leaveUp.h, leaveUp.x, leaveUp.y, leaveDown.x, leaveDown.y, leaveDown.x, leaveDown.y,
                  media::kLeaveAt.x, media::kLeaveAt.y, 1, 0, 0, 255, 255, 255, 255, true, true);
    const media::Rect goUp = media::kContinueUp, goDown = media::kContinueDown;
    gui.AddButton(1, goUp.w, goUp.h, goUp.x, goUp.y, goDown.x, goDown.y, goDown.x, goDown.y, media::kContinueAt.x,
                  media::kContinueAt.y, 1, 0, 0, 255, 255, 255, 255, true, true);
}

// LeaveAfterFade stops UpdateMenuBox from quitting a second time while the fade runs.
void QuitToTitle() {
    Game().Session.GameState = kStateQuitting;
    StartFade(0, 0.1f);
    Game().Frame.LeaveAfterFade = true;
}

}  // namespace tessaly
