// A first program against the engine, written as a game programmer writes one: it includes
// plm232.h alone, links libplm232.so and reaches everything through the root the class factory
// makes. It writes a small picture, draws it as a texture, a sprite and a tile map with a line of
// text for a few frames, then checks what was drawn in a screenshot of the last frame.
//
// The published interface opens no window of its own, so the program draws headless (window
// handle 0). It exits with 0 when every check holds, and with 1 and the failed checks on standard
// error otherwise.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "plm232.h"

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// The picture: four 32 x 32 squares, so a tile map of 31-pixel tiles with their 1-pixel gutter
// takes tile 1 from the red square, 2 from the green, 3 from the blue and 4 from the yellow one.
constexpr int kPictureSize = 64;
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};
constexpr Rgb kBackground{32, 32, 32};

Rgb PictureAt(int x, int y) {
    if (y < 32) return x < 32 ? kRed : kGreen;
    return x < 32 ? kBlue : kYellow;
}

void PutLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The picture as a 24-bit BMP: rows bottom up, blue, green, red (a row of 64 needs no padding).
bool WritePicture(const std::string& path) {
    const uint32_t pixelBytes = kPictureSize * kPictureSize * 3;
    std::string bmp = "BM";
    PutLE(bmp, 14 + 40 + pixelBytes, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 14 + 40, 4);  // pixel data offset
    PutLE(bmp, 40, 4);       // header size
    PutLE(bmp, kPictureSize, 4);
    PutLE(bmp, kPictureSize, 4);
    PutLE(bmp, 1, 2);   // planes
    PutLE(bmp, 24, 2);  // bits a pixel
    PutLE(bmp, 0, 4);   // no compression
    PutLE(bmp, pixelBytes, 4);
    PutLE(bmp, 2835, 4);
    PutLE(bmp, 2835, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 0, 4);
    for (int y = kPictureSize - 1; y >= 0; --y)
        for (int x = 0; x < kPictureSize; ++x) {
            const Rgb c = PictureAt(x, y);
            bmp += static_cast<char>(c.b);
            bmp += static_cast<char>(c.g);
            bmp += static_cast<char>(c.r);
        }
    std::ofstream out(path, std::ios::binary);
    out << bmp;
    return static_cast<bool>(out);
}

uint32_t GetLE(const std::string& data, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint32_t(uint8_t(data[at + i])) << (8 * i);
    return value;
}

// An uncompressed 24- or 32-bit BMP read back: the screenshot the engine saved.
class Screenshot {
public:
    bool Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (data_.size() < 54 || data_[0] != 'B' || data_[1] != 'M') return false;
        offset_ = GetLE(data_, 10, 4);
        width_ = static_cast<int32_t>(GetLE(data_, 18, 4));
        const auto height = static_cast<int32_t>(GetLE(data_, 22, 4));
        topDown_ = height < 0;
        height_ = topDown_ ? -height : height;
        bytesPerPixel_ = static_cast<int>(GetLE(data_, 28, 2)) / 8;
        if (width_ <= 0 || height_ <= 0 || (bytesPerPixel_ != 3 && bytesPerPixel_ != 4)) return false;
        stride_ = (static_cast<size_t>(width_) * bytesPerPixel_ + 3) / 4 * 4;
        return offset_ + stride_ * height_ <= data_.size();
    }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    Rgb At(int x, int y) const {
        const size_t row = topDown_ ? y : height_ - 1 - y;
        const size_t at = offset_ + row * stride_ + static_cast<size_t>(x) * bytesPerPixel_;
        return Rgb{uint8_t(data_[at + 2]), uint8_t(data_[at + 1]), uint8_t(data_[at])};
    }

private:
    std::string data_;
    size_t offset_ = 0, stride_ = 0;
    int32_t width_ = 0, height_ = 0;
    int bytesPerPixel_ = 3;
    bool topDown_ = false;
};

// Colours close enough for a display of fewer bits a channel than the picture.
bool Near(Rgb a, Rgb b) {
    auto close = [](int x, int y) { return x - y <= 12 && y - x <= 12; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

class Checks {
public:
    void That(bool ok, const std::string& what) {
        if (ok) return;
        std::fprintf(stderr, "failed: %s\n", what.c_str());
        failed_ = true;
    }
    void Pixel(const Screenshot& shot, int x, int y, Rgb want, const std::string& what) {
        const Rgb got = shot.At(x, y);
        That(Near(got, want), what + " at " + std::to_string(x) + "," + std::to_string(y) + " is " +
                                  std::to_string(got.r) + "," + std::to_string(got.g) + "," + std::to_string(got.b));
    }
    bool Failed() const { return failed_; }

private:
    bool failed_ = false;
};

// A fresh folder for the engine's files (its log, the picture, the screenshot).
std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "first-game-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

constexpr int kEscape = 1;  // keys are scan codes
constexpr int kFrames = 5;
// Where the program draws on its 800 x 600 screen. Sprites stand on the map, which is drawn from
// the screen's top-left corner, so map and screen places are the same.
constexpr int kMapX = 0, kMapY = 0, kTile = 31;
constexpr int kTextureX = 300, kTextureY = 100;  // centre of the red square
constexpr int kSpriteX = 400, kSpriteY = 100;    // centre of the green square
constexpr int kTextLeft = 10, kTextTop = 500, kTextWidth = 600, kTextHeight = 60;

// Each frame: the texture's red square, sprite 1 (the green square), the map and a line of text.
void DrawFrame(plm::PelmarEngine& engine) {
    auto scene = engine.Scene();
    scene->Begin();
    engine.Texture()->RenderFast(1, 0, 0, 32, 32, kTextureX, kTextureY);
    engine.Sprite()->Render();
    engine.Map()->Render(1);
    engine.Text()->Render(kTextLeft, kTextTop, kTextWidth, kTextHeight, "Tiles, a sprite and a text", plm::AlignLeft,
                          -1, "DejaVu Sans", 24, true, false, 0, 0, 0);
    scene->Render();
}

// Plays a few frames and checks the last one; false when a check failed.
bool Play(plm::PelmarEngine& engine, const std::string& folder, Checks& check) {
    engine.Path(folder);
    check.That(engine.Initialize(), "Initialize");
    auto device = engine.Device();
    device->ScreenWidth(800);
    device->ScreenHeight(600);
    device->Windowed(true);
    device->MaxTextures(4);
    device->ShowLogo(false);
    device->TargethWnd(0);  // headless: no window, the frames are kept for screenshots
    if (!engine.InitDevice()) {
        check.That(false, "InitDevice");
        return false;
    }

    check.That(WritePicture(folder + "tiles.bmp"), "writing tiles.bmp");
    auto texture = engine.Texture();
    check.That(texture->Load(1, "tiles.bmp", 0), "Texture.Load");
    check.That(texture->GetWidth(1) == kPictureSize && texture->GetHeight(1) == kPictureSize, "the texture's size");

    auto sprite = engine.Sprite();
    sprite->Init(8);
    sprite->Activate(1, kSpriteX, kSpriteY, 1, 32, 0, 0, 0, 32, 32, false, true);

    // A 4 x 3 map of 31-pixel tiles from texture 1: the four tiles in the top-left 2 x 2 cells.
    auto map = engine.Map();
    map->Init(kTile, kTile, 4, 3, kPictureSize, kPictureSize, 2, 2, 1, 1, 1);
    map->SetDrawArea(kMapX, kMapY, 4, 3);
    for (int tile = 1; tile <= 4; ++tile) map->Value((tile - 1) % 2, (tile - 1) / 2, 1, static_cast<float>(tile));

    engine.Scene()->SetBackgroundColor(kBackground.r, kBackground.g, kBackground.b);
    int frames = 0;
    while (frames < kFrames && !engine.Key()->Pressed(kEscape)) {
        if (engine.Scene()->DeviceLost() == 1) break;  // lost, and the restore failed
        DrawFrame(engine);
        ++frames;
    }
    check.That(frames == kFrames, "every frame drawn (" + std::to_string(frames) + " of " +
                                      std::to_string(kFrames) + ")");
    check.That(engine.Delta() > 0, "a frame time after the frames");

    const std::string shotPath = folder + "frame.bmp";
    Screenshot shot;
    if (!engine.Scene()->SaveScreenShot(shotPath) || !shot.Read(shotPath)) {
        check.That(false, "a screenshot of the last frame");
        return false;
    }
    check.That(shot.Width() == 800 && shot.Height() == 600, "the screenshot's size");
    if (check.Failed()) return false;
    check.Pixel(shot, 790, 10, kBackground, "the background");
    check.Pixel(shot, kTextureX, kTextureY, kRed, "the texture");
    check.Pixel(shot, kSpriteX, kSpriteY, kGreen, "the sprite");
    const Rgb tiles[] = {kRed, kGreen, kBlue, kYellow};
    for (int tile = 1; tile <= 4; ++tile) {
        const int x = kMapX + ((tile - 1) % 2) * kTile + kTile / 2, y = kMapY + ((tile - 1) / 2) * kTile + kTile / 2;
        check.Pixel(shot, x, y, tiles[tile - 1], "map tile " + std::to_string(tile));
    }
    check.Pixel(shot, kMapX + 3 * kTile + kTile / 2, kMapY + 2 * kTile + kTile / 2, kBackground, "an empty map cell");
    // The text is white on the background: some of its pixels are near white.
    int bright = 0;
    for (int y = kTextTop; y < kTextTop + kTextHeight; ++y)
        for (int x = kTextLeft; x < kTextLeft + kTextWidth; ++x) {
            const Rgb c = shot.At(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++bright;
        }
    check.That(bright > 50, "the text (" + std::to_string(bright) + " white pixels)");
    return !check.Failed();
}

}  // namespace

int main() {
    const std::string folder = MakeFolder();
    if (folder.empty()) {
        std::perror("first-game: no temporary folder");
        return 1;
    }
    auto* engine = static_cast<plm::PelmarEngine*>(PLMCreateObject("PelmarEngine"));
    if (!engine) {
        std::fprintf(stderr, "failed: PLMCreateObject(\"PelmarEngine\")\n");
        return 1;
    }
    Checks check;
    const bool ok = Play(*engine, folder, check);
    engine->Terminate();
    PLMReleaseObject("PelmarEngine", engine);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (ok) std::printf("drew %d frames: texture, sprite, map and text in the screenshot\n", kFrames);
    return ok ? 0 : 1;
}
