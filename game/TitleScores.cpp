/*
 * Shows the high-score tables on the title screen, one table per game mode. A next button cycles
 * through the tables and a back button returns to the main menu. OpenHighScorePage hides the main
 * menu's buttons and switches TitlePage, then DrawHighScorePage draws the chosen table each frame
 * from the engine's HighScores store. After a new score, OpenNewHighScorePage opens that mode's
 * table, and End.NewHighScorePosition tints its row until the player turns the page or leaves.
 */
#include "TitleScores.h"

#include <string>

#include "GameState.h"
#include "Media.h"
#include "MediaLayout.h"
#include "Title.h"
#include "TitleMenu.h"
#include "core/PelmarEngine.h"

namespace tessaly {
namespace {

constexpr int32_t kTitleTexture = 2;  // "title.png": the tables' headings
constexpr int32_t kRowFont = 1;
constexpr float kRowSpacing = 2;
constexpr media::Point kHeadingCentre{400, 97};
constexpr float kColumnHeadingsY = 130;
constexpr float kNameColumnHeadingX = 188, kScoreColumnHeadingX = 400, kLevelColumnHeadingX = 510;
constexpr float kFirstRowY = 165, kRowStep = 29;
// On these x values, names are left-aligned, scores centred and levels right-aligned.
constexpr float kNameLeft = 188, kScoreCentre = 450, kLevelRight = 615;
// The new score's row: opaque, light green.
constexpr float kNewRowRed = 150, kNewRowGreen = 255, kNewRowBlue = 100;

plm::Gui& G() { return *E().Gui(); }

void DrawColumnHeading(const media::Rect& r, float x) {
    E().Texture()->RenderFast(media::kSheetTexture, r.x, r.y, r.w, r.h, x, kColumnHeadingsY, 255, 0, 1.0f, true);
}

float RowTextWidth(const std::string& text) { return E().Font()->GetStringWidth(kRowFont, text, kRowSpacing, 1, 1); }

void DrawRowText(const std::string& text, float x, float y, bool newScore) {
    plm::Font& font = *E().Font();
    if (newScore)
        font.Render(kRowFont, text, x, y, kRowSpacing, 255, 1, 1, 1, kNewRowRed, kNewRowGreen, kNewRowBlue,
                    plm::BlendSrcAlpha, plm::BlendInvSrcAlpha);
    else
        font.RenderFast(kRowFont, text, x, y, kRowSpacing, plm::BlendSrcAlpha, plm::BlendInvSrcAlpha);
}

}  // namespace

// Keeps only bytes of 32 and above, so tabs, newlines and other control bytes are dropped:
// "Al\tan" gives "Alan". Bytes of 128 and up are kept.
std::string FontText(const std::string& text) {
    std::string out;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32) out += c;
    return out;
}

void HandleHighScoreEvent(const plm::PLMGuiEvent& ev) {
    if (ev.eEventType != plm::ebutton) return;
    TitleArea& t = Game().Title;
    if (ev.eEventIndex == kScoresBackButton) {
        ShowMainMenu();
        G().Visible(plm::ebutton, kScoresBackButton, false);
        G().Visible(plm::ebutton, kScoresNextButton, false);
        G().Visible(plm::eFrame, kScoresFrame, false);
        t.TitlePage = kMainMenuPage;
        t.ShowingHighScores = false;
        // Clearing the position ends the tint, so a later visit shows the table plain.
        Game().End.NewHighScorePosition = 0;
        PlayNopeSound();
    } else if (ev.eEventIndex == kScoresNextButton) {
        // After the last table the page wraps back to table 1.
        if (++t.HighScorePage > kHighScoreTables) t.HighScorePage = 1;
        Game().End.NewHighScorePosition = 0;
        PlayNopeSound();
    }
}

void DrawHighScorePage() {
    const int32_t table = Game().Title.HighScorePage;
    const int32_t newPlace = Game().End.NewHighScorePosition;
    // A table number out of range still draws the column headings and rows, only without the table
    // heading.
    if (table >= 1 && table <= kHighScoreTables) {
        // Tables are numbered like modes, so each table takes its mode's heading.
        const media::Rect h = media::ModeHeading(table);
        E().Texture()->RenderFast(kTitleTexture, h.x, h.y, h.w, h.h, kHeadingCentre.x, kHeadingCentre.y, 255, 0, 1,
                                  false);
    }
    DrawColumnHeading(media::kHeadingName, kNameColumnHeadingX);
    DrawColumnHeading(media::kHeadingScore, kScoreColumnHeadingX);
    DrawColumnHeading(media::kHeadingLevel, kLevelColumnHeadingX);

    const plm::HighScores& scores = *E().HighScores();
    for (int32_t place = 1; place <= kHighScorePlaces; ++place) {
        // Row 1 is at y 165 and each row after it is 29 lower, so row 4 is at 252.
        const float y = kFirstRowY + kRowStep * static_cast<float>(place - 1);
        // Names and levels come from a file that may hold anything.
        const std::string name = FontText(scores.GetName(place, table));
        const std::string score = std::to_string(scores.GetScore(place, table));
        const std::string level = FontText(scores.GetDataString1(place, table));
        const bool tinted = place == newPlace;
        DrawRowText(name, kNameLeft, y, tinted);
        // A score 40 pixels wide starts at 430, centred on 450. Each level ends at 615.
        DrawRowText(score, kScoreCentre - RowTextWidth(score) / 2, y, tinted);
        DrawRowText(level, kLevelRight - RowTextWidth(level), y, tinted);
    }
}

void OpenHighScorePage(int32_t table) {
    TitleArea& t = Game().Title;
    for (int32_t i = kModeButton1; i <= kQuitButton; ++i) G().Visible(plm::ebutton, i, false);
    G().Visible(plm::eText, kChangePlayerText, false);
    G().Visible(plm::eFrame, kScoresFrame, true);
    G().Visible(plm::ebutton, kScoresBackButton, true);
    G().Visible(plm::ebutton, kScoresNextButton, true);
    t.MenuAlpha = 100;
    t.MenuGhosted = true;
    t.HighScorePage = table;
    t.ShowingHighScores = true;
    t.TitlePage = kHighScoresPage;
}

void OpenNewHighScorePage() {
    OpenHighScorePage(Game().End.NewHighScoreMode);
    // The mode is cleared once used. NewHighScorePosition stays set, so DrawHighScorePage tints
    // the new row.
    Game().End.NewHighScoreMode = 0;
}

}  // namespace tessaly
