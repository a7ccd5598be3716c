// Writes seed inputs for the fuzz targets:
//   fuzz_seeds UNPACK_DIR UNCOMPRESS_DIR [IMAGE_DIR [SAMPLE_DIR MUSIC_DIR]]
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/EngineState.h"
#include "common/FileIO.h"
#include "core/Lib.h"
#include "core/LogoImage.h"
#include "core/PakFormat.h"
#include "SoundFixtures.h"
#include "platform/ImageCodec.h"

// Which seeds get written depends on the argument count: pak and compressed seeds always, images
// when a third directory is given, and WAV files and a module only when all five are given. Any
// other count prints usage and returns 2. A failed build, compression or encode returns 1, and any
// seeds already written stay on disk.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: fuzz_seeds UNPACK_DIR UNCOMPRESS_DIR [IMAGE_DIR [SAMPLE_DIR MUSIC_DIR]]\n");
        return 2;
    }
    const std::string unpackDir = std::string(argv[1]) + "/", uncompressDir = std::string(argv[2]) + "/";
    const plm::PakSalt salt = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
    // The three sets give an empty pak, a one-file pak, and a four-file pak with a 300-byte file,
    // an empty file and an upper-case name.
    const std::vector<std::vector<plm::PakFile>> sets = {
        {},
        {{"t1.png", "picture"}},
        {{"a.txt", "hello"}, {"T1.PNG", std::string(300, 'x')}, {"e", ""}, {"pop.wav", "RIFF"}},
    };
    // The counter names the paks seed1.pak to seed3.pak. It is reset below, so the compressed
    // seeds are named seed1.z to seed3.z.
    int n = 0;
    for (const auto& files : sets) {
        std::string out, error;
        if (!plm::BuildPak(files, "pw", "key", false, salt, out, error)) return 1;
        plm::WriteWholeFile(unpackDir + "seed" + std::to_string(++n) + ".pak", out);
    }
    plm::State().LogState = false;
    plm::Lib lib;
    n = 0;
    // The inputs are empty, one byte, and 2004 bytes made of a long run of one character plus a
    // tail.
    for (const std::string& plain : {std::string(), std::string("x"), std::string(2000, 'a') + "tail"}) {
        // Each input goes through plain.tmp in the output folder and is compressed at level 9. The
        // temporary file is then removed, so only the .z seeds remain.
        std::string in = uncompressDir + "plain.tmp", z = uncompressDir + "seed" + std::to_string(++n) + ".z";
        plm::WriteWholeFile(in, plain);
        if (!lib.FileCompress(in, z, 9)) return 1;
        std::remove(in.c_str());
    }
    if (argc >= 4) {
        // A small picture with some alpha in each written format, and the logo as a JPEG.
        const std::string imageDir = std::string(argv[3]) + "/";
        plm::platform::Image img;
        img.width = 7;
        img.height = 5;
        // Every pixel gets alpha 0x80, and the colour steps by 0x010203 per pixel. At most i is
        // 34, giving 0x224466, so no channel carries into the alpha byte.
        for (int i = 0; i < img.width * img.height; ++i) img.pixels.push_back(0x80000000u | (0x010203u * i));
        using plm::platform::ImageFormat;
        for (auto [format, name] : {std::pair{ImageFormat::Bmp, "seed.bmp"}, std::pair{ImageFormat::Png, "seed.png"},
                                    std::pair{ImageFormat::Dds, "seed.dds"}}) {
            std::vector<uint8_t> bytes;
            std::string error;
            if (!plm::platform::EncodeImage(img, format, bytes, error)) return 1;
            plm::WriteWholeFile(imageDir + name, std::string(bytes.begin(), bytes.end()));
        }
        plm::WriteWholeFile(imageDir + "seed.jpg",
                            std::string(reinterpret_cast<const char*>(plm::kLogoJpeg), plm::kLogoJpegSize));
    }
    if (argc == 6) {
        // Short WAV files (16-bit mono and stereo, 8-bit, float) and the sound tests' tiny module.
        const std::string sampleDir = std::string(argv[4]) + "/", musicDir = std::string(argv[5]) + "/";
        plm::WriteWholeFile(sampleDir + "tone.wav", plmtest::MakeToneWav(64, 440.0));
        plm::WriteWholeFile(sampleDir + "stereo.wav", plmtest::MakeWav({100, -100, 2000, -2000, 30000, -30000}, 2, 22050));
        plm::WriteWholeFile(sampleDir + "byte.wav", plmtest::WavHeader(5, 1, 11025, 1, 1) + "\x80\xff\x00\x40\xc0");
        plm::WriteWholeFile(sampleDir + "float.wav", plmtest::MakeFloatWav({0.5f, -1.0f, 0.25f}, 11025));
        plm::WriteWholeFile(musicDir + "tiny.mod", plmtest::MakeTinyMod());
    }
    return 0;
}
