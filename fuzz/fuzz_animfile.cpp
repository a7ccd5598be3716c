// Fuzzes SpriteAnimate.FileInit with arbitrary animation files, then plays every animation read.
// The first byte chooses the texture offset. Whether the file is accepted or not, the table must
// hold 1..kMaxAnimationTotal records, each blank or of 1..64 frames. Record 3, given beforehand,
// must then be exactly what the file's own parse says: the file's record 3 when it was read
// whole, else the record given (a count of 3 or more, or none readable, keeps it).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFolder.h"
#include "core/EngineState.h"
#include "core/InputProcs.h"
#include "sprites/AnimationProcs.h"
#include "sprites/AnimationRecord.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteAnimate.h"
#include "sprites/SpriteAnimationStep.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plmfuzz::FuzzFolder folder;
    if (size < 1) return 0;
    plm::EngineState& st = plm::State();
    st.LogState = false;
    st.Delta = 10;
    plm::Sprite sprite;
    plm::SpriteAnimate animate;
    sprite.Init(1);
    animate.Add(3, 1, 2, 8, 8, 2, "0,0,1,0", "1,1", false);
    const float offset = static_cast<float>(static_cast<int>(data[0]) - 128) / 4.0f;
    const plm::AnimationRecord given = st.Animations(3);
    const int32_t totalBefore = st.Animations.size();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    folder.Put("a.txt", text);
    const bool accepted = animate.FileInit("a.txt", offset);
    const int32_t total = st.Animations.size();
    if (total < 1 || total > plm::kMaxAnimationTotal) std::abort();
    // The same parse FileInit made (the inputs lie far below its file size limit).
    plm::AnimationFileRead read;
    plm::ErrorInfo error{"fuzz", 0, ""};
    if (plm::ParseAnimationFile(text, offset, read, error) != accepted) std::abort();
    if (read.Total == 0 && total != totalBefore) std::abort();
    if (read.Records.size() >= 3) {
        if (!(st.Animations(3) == read.Records[2])) std::abort();
    } else if (read.Total == 0 || read.Total >= 3) {
        if (!(st.Animations(3) == given)) std::abort();
    }
    for (int32_t a = 1; a <= total; ++a) {
        const int32_t length = st.Animations(a).Length;
        if (st.Animations(a).Defined ? (length < 1 || length > plm::kMaxAnimationFrames) : length != 0) std::abort();
    }
    for (int32_t a = 1; a <= total && a <= 16; ++a) {
        sprite.Activate(1, 0, 0, 1, 0, 0, 0, 0, 8, 8, false, true);
        animate.Repeat(1, a, 0.37f, false);
        for (int i = 0; i < 70; ++i) plm::StepAnimation(1);
        // The mouse pointer reads the same records.
        st.MousePointer.Enabled = true;
        st.MousePointer.Animation = a;
        st.MousePointer.Speed = 0.5f;
        plm::RenderMousePointer();
    }
    folder.CheckAndClear();
    return 0;
}
