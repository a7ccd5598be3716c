// mockscreen MEDIA_DIR OUT_DIR: review only. Composes game and title screens from the generated
// files the way the game draws them (background, plates, board tiles, HUD numbers in the bitmap
// font, banners, the in-game menu, title widgets), so the pictures can be judged together.
#include <cmath>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Canvas.h"

using namespace media;
using namespace tessaly::media;

namespace {

cairo_surface_t* LoadPng(const std::string& path) { return cairo_image_surface_create_from_png(path.c_str()); }

// Decodes a JPEG with libjpeg and copies it, row by row, into a new cairo RGB24 image surface that
// the caller owns and destroys.
cairo_surface_t* LoadJpeg(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    // With jpeg_std_error's default handler, a decoding error prints a message and ends the
    // program.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    // This is set between jpeg_read_header and jpeg_start_decompress so that libjpeg delivers
    // three bytes a pixel, which the packing loop below expects.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cinfo.output_width, cinfo.output_height);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // One scanline buffer, three bytes per pixel, reused for every row.
    std::vector<unsigned char> row(cinfo.output_width * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // output_scanline is read before jpeg_read_scanlines advances it, so y is the index of the
        // row about to be decoded.
        int y = cinfo.output_scanline;
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&cinfo, &r, 1);
        // Rows are addressed by cairo's stride, the row length in bytes that cairo chose for the
        // surface, not by the width.
        uint32_t* px = reinterpret_cast<uint32_t*>(data + y * stride);
        // RGB24 keeps each pixel as a native 32-bit word with red in bits 16 to 23, green in 8 to
        // 15 and blue in 0 to 7, and the top byte set here to 0xff; bytes (10, 20, 30) give
        // 0xff0a141e.
        for (unsigned x = 0; x < cinfo.output_width; ++x)
            px[x] = 0xff000000u | row[x * 3] << 16 | row[x * 3 + 1] << 8 | row[x * 3 + 2];
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    // The pixels were written straight into the surface memory, so cairo has to be told before it
    // draws from it.
    cairo_surface_mark_dirty(s);
    return s;
}

// Paints the sub-rectangle r of src with its top left at (x, y), or its centre there when centred
// is set, scaled by scale and faded by alpha; additive adds colours to what is already on the
// canvas.
void Draw(cairo_t* cr, cairo_surface_t* src, Rect r, double x, double y, double alpha = 1, bool additive = false,
          double scale = 1, bool centred = false) {
    cairo_save(cr);
    if (additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // Centring uses the scaled size: a 64 by 32 rect at scale 1.5 centred at (400, 300) starts at
    // (352, 276).
    if (centred) {
        x -= r.w * scale / 2;
        y -= r.h * scale / 2;
    }
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // The clip comes after the translate and scale, so it is r.w by r.h in source units and only
    // that piece of the sheet shows.
    cairo_rectangle(cr, 0, 0, r.w, r.h);
    cairo_clip(cr);
    // Offsetting the source by -r.x, -r.y puts the rect's top left at the translated origin.
    cairo_set_source_surface(cr, src, -r.x, -r.y);
    cairo_paint_with_alpha(cr, alpha);
    // Restoring undoes the operator, transform and clip, so none of them carries into the next
    // draw.
    cairo_restore(cr);
}

// One bitmap font: its line height and, for each character code, the glyph's rectangle on the
// sheet, already offset to the font's place there.
struct Font {
    int height = 0;
    std::map<int, Rect> glyphs;
};

// Reads font.dat as one stream of integers: commas and line breaks become spaces, so only the
// order of the numbers matters, not the layout. The stream holds a font count; then, for each
// font, its index, one more value, its x and y offsets, its height and a row count; then, for each
// row, a first code, the row's y, a glyph count and that many x, width pairs.
std::map<int, Font> LoadFonts(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string t = ss.str();
    for (char& c : t)
        if (c == ',' || c == '\r' || c == '\n') c = ' ';
    std::istringstream is(t);
    std::map<int, Font> fonts;
    int count;
    is >> count;
    for (int b = 0; b < count; ++b) {
        int index, tex, xo, yo, height, rows;
        is >> index >> tex >> xo >> yo >> height >> rows;
        // A font index seen twice keeps the later height and adds its glyphs to the same map.
        fonts[index].height = height;
        for (int r = 0; r < rows; ++r) {
            int first, ry, n;
            is >> first >> ry >> n;
            for (int g = 0; g < n; ++g) {
                int x, w;
                is >> x >> w;
                // Codes run on from first: a row with first 65 and n 3 gives 'A', 'B' and 'C',
                // each at its own x plus xo and at the row's y plus yo.
                fonts[index].glyphs[first + g] = {x + xo, ry + yo, w, height};
            }
        }
    }
    return fonts;
}

// Adds each glyph's width plus spacing, the spacing after the last glyph included; at() throws
// std::out_of_range for a character the font lacks. Widths 8 and 9 with spacing 2 give 21,
// unscaled.
double TextWidth(const Font& f, const std::string& s, double spacing) {
    double w = 0;
    for (unsigned char c : s) w += f.glyphs.at(c).w + spacing;
    return w;
}

// Draws s glyph by glyph from (x, y), moving the pen by the glyph's width plus spacing, times
// scale, so the string covers TextWidth times scale.
void Text(cairo_t* cr, cairo_surface_t* sheet, const Font& f, const std::string& s, double x, double y, double spacing,
          double scale = 1, Rgb tint = {1, 1, 1}) {
    for (unsigned char c : s) {
        Rect g = f.glyphs.at(c);
        cairo_save(cr);
        // The glyph is rendered into a temporary group, then painted from that group as one
        // pattern.
        cairo_push_group(cr);
        // Only the drawing position is floored; x keeps its fraction, so rounding does not build
        // up along the string.
        Draw(cr, sheet, g, std::floor(x), std::floor(y), 1, false, scale);
        cairo_pattern_t* grp = cairo_pop_group(cr);
        cairo_set_source(cr, grp);
        cairo_paint(cr);
        if (tint.r < 1 || tint.g < 1 || tint.b < 1) {  // multiply tint: draw the tinted glyph instead
            cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
            cairo_mask(cr, grp);
            (void)tint;
        }
        cairo_pattern_destroy(grp);
        cairo_restore(cr);
        // The advance is scaled like the glyph: width 9 with spacing 2 at scale 0.8 moves the pen
        // 8.8 pixels.
        x += (g.w + spacing) * scale;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Needs a media folder and an output folder; with fewer arguments it returns 2 and writes
    // nothing.
    if (argc < 3) return 2;
    // Both paths get a trailing slash so that file names can be appended directly.
    std::string dir = std::string(argv[1]) + "/", out = std::string(argv[2]) + "/";
    cairo_surface_t* t1 = LoadPng(dir + "t1.png");
    cairo_surface_t* res = LoadPng(dir + "plmres1.png");
    // Indexing with operator[] adds an empty font for an index the file lacks, and TextWidth would
    // then throw on its first character.
    std::map<int, Font> fonts = LoadFonts(dir + "font.dat");
    Random rnd(5);
    // Scenes up to 10 use the background numbered like the scene (3 gives 3b.jpg); scene 11 uses
    // survival.jpg. The scene number also chooses the extras drawn below.
    for (int scene : {1, 3, 6, 9, 11}) {
        std::string bgName = scene <= 10 ? std::to_string(scene) + "b.jpg" : "survival.jpg";
        cairo_surface_t* bg = LoadJpeg(dir + bgName);
        Image screen(800, 600);
        cairo_t* cr = screen.cr;
        // The highlight pieces drawn next are other rectangles of the same background image.
        Draw(cr, bg, kScreen, 0, 0);
        if (scene == 3) Draw(cr, bg, kStripHighlight, kStripHighlightAt.x, kStripHighlightAt.y);
        if (scene == 6) Draw(cr, bg, kMenuButtonHighlight, kMenuButtonHighlightAt.x, kMenuButtonHighlightAt.y);
        // HUD
        const std::string hud[3] = {"12", "48210", "87"};
        // Each HUD number is centred on kHudCentreX: its left edge is the centre minus half its
        // width at spacing 1.
        for (int i = 0; i < 3; ++i) {
            double w = TextWidth(fonts[1], hud[i], 1);
            Text(cr, res, fonts[1], hud[i], kHudCentreX - w / 2, kHudNumberY[i], 1);
        }
        // a board: rows 9..17 filled, some specials
        std::vector<std::vector<int>> board(25, std::vector<int>(19, 0));
        for (int y = 8; y <= 17; ++y)
            for (int x = 6; x <= 17; ++x) {
                // Rows 8 to 10 skip a cell whenever Unit returns below 0.5, which gives a ragged
                // top.
                if (y < 11 && rnd.Unit() < 0.5) continue;
                // A kind from 1 to 6 is drawn first; u below 0.03 turns it into 7, u below 0.06
                // into 8 to 13, and u below 0.1 into 14 to 19.
                int k = rnd.Int(1, 6);
                double u = rnd.Unit();
                if (u < 0.03) k = 7;
                else if (u < 0.06) k = rnd.Int(8, 13);
                else if (u < 0.1) k = rnd.Int(14, 19);
                board[x][y] = k;
            }
        for (int x = 6; x <= 17; ++x)  // keep a gravity-true board: nothing floats
            for (int y = 16; y >= 8; --y)
                if (board[x][y + 1] == 0 && y + 1 <= 17) std::swap(board[x][y], board[x][y + 1]);
        // All plates are drawn before any tile so that no plate covers a tile. Cell (x, y) has its
        // top left at (20 + 32x, 32y - 6), so plates are centred 16 further in: cell (6, 8)
        // centres at (228, 266).
        for (int y = 2; y <= 17; ++y)
            for (int x = 6; x <= 17; ++x)
                if (board[x][y]) Draw(cr, t1, BackingPlate(board[x][y]), 20 + 32 * x + 16, -6 + 32 * y + 16, 1, false, 1, true);
        for (int y = 2; y <= 17; ++y)
            for (int x = 6; x <= 17; ++x)
                if (board[x][y]) {
                    int k = board[x][y];
                    // The && skips Unit for kinds above 13, so those cells draw one number fewer
                    // and every later draw shifts.
                    int frame = (k <= 13 && rnd.Unit() < 0.2) ? rnd.Int(0, 30) : 0;
                    Draw(cr, t1, KindFrameRect(k, frame), 20 + 32 * x, -6 + 32 * y);
                }
        // incoming previews
        for (int i = 0; i < 7; ++i) Draw(cr, t1, KindFrameRect(rnd.Int(1, 6), 0), 20 + 32 * (6 + i), 26);
        // cursor and a hover preview
        Draw(cr, t1, kCursorBox, 20 + 32 * 10 - 4, -6 + 32 * 15 - 4);
        // Three hover lights in row 16, columns 12 to 14, added onto the tiles at alpha 150/255.
        for (int i = 0; i < 3; ++i) Draw(cr, t1, kPreviewLight, 20 + 32 * (12 + i), -6 + 32 * 16, 150 / 255.0, true);
        // a score popup
        Text(cr, res, fonts[1], "80 X2", 20 + 32 * 9, -6 + 32 * 12, 1);
        // Banners are drawn centred, so only their centre point is given.
        if (scene == 1) Draw(cr, t1, kBannerOpening, 382, 150, 1, false, 1, true);
        if (scene == 3) {
            Draw(cr, t1, kBannerBoardClear, 384, 200, 1, false, 1, true);
            // A spacing of -2 sets the digits 2 pixels closer than their widths.
            Text(cr, res, fonts[2], "60", 600, 32 * 10 - 6, -2);
            // At scale 1.5, both the glyph and its advance grow.
            Text(cr, res, fonts[3], "C", 20 + 390, -6 + 280, 2, 1.5);
        }
        if (scene == 6) Draw(cr, t1, kBannerLevelUp, 382, 240, 1, false, 1, true);
        if (scene == 9) Draw(cr, t1, kBannerGameOver, 386, 250, 1, false, 1, true);
        if (scene == 11) {
            // Scene 11 covers the board with kFadeTexel, then black at alpha 200/255 over the
            // whole screen; the menu box and its two buttons go on top at full strength.
            Draw(cr, res, kFadeTexel, 0, 0, 200 / 255.0, false, 1);
            cairo_save(cr);
            cairo_set_source_rgba(cr, 0, 0, 0, 200 / 255.0);
            cairo_paint(cr);
            cairo_restore(cr);
            Draw(cr, t1, kMenuBox, kMenuBoxAt.x, kMenuBoxAt.y);
            Draw(cr, t1, kLeaveUp, kLeaveAt.x, kLeaveAt.y);
            Draw(cr, t1, kContinueDown, kContinueAt.x, kContinueAt.y);
        }
        screen.Flush();
        // Each scene is written as mock-game-N.png into the output folder.
        cairo_surface_write_to_png(screen.surface, (out + "mock-game-" + std::to_string(scene) + ".png").c_str());
        // Only the scene's background is freed here; t1 and res live until the end of main.
        cairo_surface_destroy(bg);
    }
    // title screen: tiled background, logo, menu buttons, texts
    {
        // These sheets serve the four title pages and the carousel, and are freed after the
        // carousel.
        cairo_surface_t* title = LoadPng(dir + "title.png");
        cairo_surface_t* modes = LoadPng(dir + "modes.png");
        cairo_surface_t* previews = LoadPng(dir + "previews.png");
        for (int page = 1; page <= 4; ++page) {
            Image screen(800, 600);
            cairo_t* cr = screen.cr;
            // 512-pixel tiles start at y -200: rows at -200 and 312 cover the 600-pixel height,
            // and columns at 0 and 512 cover the 800 width.
            for (int y = -200; y < 600; y += 512)
                for (int x = 0; x < 800; x += 512) Draw(cr, title, kTitleTile, x, y);
            // Fourteen faint tiles at random spots, drawn before the logo and buttons so those sit
            // above them.
            for (int i = 0; i < 14; ++i) Draw(cr, t1, KindFrameRect(rnd.Int(1, 6), 0), rnd.Range(100, 700), rnd.Range(250, 580), 100 / 255.0);
            // Only page 1 shows the logo and buttons at full strength; pages 2 to 4 fade them to
            // 100/255 under their panels.
            double menuAlpha = page == 1 ? 1 : 100 / 255.0;
            Draw(cr, title, kLogo, 400, 175, menuAlpha, false, 1.1, true);
            const Point modeAt[5] = {{149, 395}, {7, 316}, {322, 437}, {495, 390}, {637, 313}};
            const Point smallAt[4] = {{12, 532}, {133, 532}, {254, 532}, {682, 532}};
            // Mode 3 shows pressed only on page 1; modeAt and smallAt hold each button's top left.
            for (int m = 1; m <= 5; ++m) Draw(cr, title, m == 3 && page == 1 ? MenuModeButtonDown(m) : MenuModeButtonUp(m), modeAt[m - 1].x, modeAt[m - 1].y, menuAlpha);
            for (int b = 0; b < 4; ++b) Draw(cr, title, MenuSmallButtonUp(b), smallAt[b].x, smallAt[b].y, menuAlpha);
            if (page == 1) {
                std::string w = "WELCOME GUEST";
                Text(cr, res, fonts[1], w, 400 - TextWidth(fonts[1], w, 2) / 2, 20, 2);
                std::string c = "CLICK HERE TO CHANGE PLAYER";
                // At scale 0.8 the width shrinks before halving: a 500-pixel string starts at 400
                // - 200 = 200.
                Text(cr, res, fonts[1], c, 400 - TextWidth(fonts[1], c, 2) * 0.8 / 2, 49, 2, 0.8);
            }
            if (page == 2) {  // a mode page
                Draw(cr, modes, ModeDescription(1), kModeDescriptionAt.x, kModeDescriptionAt.y);
                Draw(cr, title, kModeBackUp, 261, 370);
                Draw(cr, title, kModePlayDown, 440, 370);
            }
            if (page == 3) {  // options
                Draw(cr, modes, kOptionsPanel, 145.5, 120.5);
                for (int i = 0; i < 3; ++i) {
                    Draw(cr, modes, kSliderTracks[i], kSliderAt[i].x, kSliderAt[i].y);
                    // Each marker is centred 60 + 40i right of its track and 10.5 below it, so
                    // tracks 0, 1 and 2 show it at 60, 100 and 140.
                    Draw(cr, modes, kSliderMarker, kSliderAt[i].x + 60 + 40 * i, kSliderAt[i].y + 10.5, 1, false, 1, true);
                    // Only the middle check box is on and at full alpha; the other two are off and
                    // faded.
                    Draw(cr, title, i == 1 ? kCheckOn : kCheckOff, kCheckBoxAt[i].x, kCheckBoxAt[i].y, i == 1 ? 1 : 100 / 255.0);
                }
                Draw(cr, title, kOkUp, 506, 390);
                std::string n = "PLAYER";
                Draw(cr, title, kNameBox, 244, 91);
                Text(cr, res, fonts[1], n, 400 - TextWidth(fonts[1], n, 2) / 2, 140, 2);
            }
            if (page == 4) {  // high scores and the carousel frame
                // frame 1 at (162, 90), 10 x 9 centre pieces of 40
                Rect f = kFrame;
                int cw = 40, dw = 10, dh = 9;
                double X = 162, Y = 90;
                // A nine-slice frame: kFrame is a 3 by 3 grid of 40-pixel pieces. si and sj pick 0
                // for the first column or row, 2 for the last and 1 between, so 12 by 11 pieces
                // cover 480 by 440 pixels from (162, 90).
                for (int j = 0; j < dh + 2; ++j)
                    for (int i = 0; i < dw + 2; ++i) {
                        int si = i == 0 ? 0 : i == dw + 1 ? 2 : 1, sj = j == 0 ? 0 : j == dh + 1 ? 2 : 1;
                        Draw(cr, title, {f.x + si * cw, f.y + sj * cw, cw, cw}, X + i * cw, Y + j * cw);
                    }
                Draw(cr, title, ModeHeading(4), 400, 97, 1, false, 1, true);
                Draw(cr, t1, kHeadingName, 188, 130);
                Draw(cr, t1, kHeadingScore, 400, 130);
                Draw(cr, t1, kHeadingLevel, 510, 130);
                const char* names[10] = {"ANNA", "BORIS", "GUEST", "KIM", "LEO", "MIRA", "NOAH", "OLGA", "PAUL", "ZOE"};
                for (int p = 0; p < 10; ++p) {
                    // Rows sit 29 pixels apart from y 165. Row p shows 90000 - 7345p and level 40
                    // - 3p, so the last row reads 23895 and 13.
                    double y = 165 + 29 * p;
                    std::string sc = std::to_string(90000 - p * 7345), lv = std::to_string(40 - p * 3);
                    Text(cr, res, fonts[1], names[p], 188, y, 2);
                    // Scores are centred on x 450; levels end at x 615 because their whole width
                    // is subtracted.
                    Text(cr, res, fonts[1], sc, 450 - TextWidth(fonts[1], sc, 2) / 2, y, 2);
                    Text(cr, res, fonts[1], lv, 615 - TextWidth(fonts[1], lv, 2), y, 2);
                }
                // Button positions are offsets inside the frame, shifted by its origin (162, 90).
                Draw(cr, title, kOkUp, 343 + 162, 364 + 90);
                Draw(cr, title, kNextUp, 30 + 162, 365 + 90);
            }
            screen.Flush();
            cairo_surface_write_to_png(screen.surface, (out + "mock-title-" + std::to_string(page) + ".png").c_str());
        }
        // carousel page
        {
            Image screen(800, 600);
            cairo_t* cr = screen.cr;
            // These tiles start at y 0, so rows at 0 and 512 fill the page.
            for (int y = 0; y < 600; y += 512)
                for (int x = 0; x < 800; x += 512) Draw(cr, title, kTitleTile, x, y);
            Rect f = kFrame;
            // The same nine-slice as page 4 with 13 by 11 pieces, 520 by 440 pixels from (138,
            // 90).
            for (int j = 0; j < 11; ++j)
                for (int i = 0; i < 13; ++i) {
                    int si = i == 0 ? 0 : i == 12 ? 2 : 1, sj = j == 0 ? 0 : j == 10 ? 2 : 1;
                    Draw(cr, title, {f.x + si * 40, f.y + sj * 40, 40, 40}, 138 + i * 40, 90 + j * 40);
                }
            Draw(cr, title, ModeHeading(3), 400, 97, 1, false, 1, true);
            Draw(cr, previews, kCarouselCaption, 138 + 42, 90 + 50);
            Draw(cr, previews, kStartLevelCaption, 138 + 140, 90 + 260);
            Draw(cr, previews, PictureSource(4), 320, 204);
            Draw(cr, title, kCarouselWindowFrame, 303, 192);
            // Parallel arrays for six buttons: bx and by are added to the frame origin (138, 90),
            // and img picks each picture through CarouselButtonUp.
            const int bx[6] = {38, 378, 128, 288, 38, 378}, by[6] = {137, 137, 305, 305, 367, 367};
            const int img[6] = {kCarouselPrevious, kCarouselNext, kCarouselPrevious, kCarouselNext, kCarouselBack, kCarouselPlay};
            for (int i = 0; i < 6; ++i) Draw(cr, modes, CarouselButtonUp(img[i]), 138 + bx[i], 90 + by[i]);
            std::string lv = "07";
            // The start level is centred on x 400 in fonts[2].
            Text(cr, res, fonts[2], lv, 400 - TextWidth(fonts[2], lv, 2) / 2, 409, 2);
            screen.Flush();
            cairo_surface_write_to_png(screen.surface, (out + "mock-carousel.png").c_str());
        }
        // The title sheets are freed once all five title pictures are written; t1 and res, used by
        // both parts, are freed last.
        for (cairo_surface_t* s : {title, modes, previews}) cairo_surface_destroy(s);
    }
    cairo_surface_destroy(t1);
    cairo_surface_destroy(res);
    return 0;
}
