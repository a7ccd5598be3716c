#pragma once
// Short-lived texts in a bitmap font: each fades in, holds, fades out, and meanwhile may grow or
// shrink and drift with an accelerating velocity, centred on its position. A fixed ring of slots:
// each Add takes the next slot, overwriting the oldest. Times are in ms, stepped by Delta.
#include <cstdint>
#include <memory>
#include <string>

#include "Export.h"

namespace plm {

class PLM_API FontFader {
public:
    FontFader();
    ~FontFader();

    // Makes MaxFades empty slots (at least 1, at most 65536) and sets the blend factors to source
    // alpha / inverse source alpha. Add and Render do nothing before Init.
    void Init(int32_t MaxFades);
    // Starts a text in the slot after the last one written (slot 1 after the last slot).
    void Add(int32_t FontIndex, const std::string& Text, float X, float Y, float Spacing, float StartingScaleSize,
             float ScaleDirection, float FadeInSpeed, float FadeOutSpeed, float PauseAfterFadeInMS, float XDir,
             float YDir, float XDirThrust, float YDirThrust, float PauseBeforeMovement, float Red, float Green,
             float Blue);
    // Steps and draws every active text once; a text that faded out is drawn once more at alpha 0.
    void Render();
    // The blend factors the next Render uses.
    void SetRenderState(int32_t SourceMode, int32_t DestinationMode);

private:
    int32_t sourceMode_ = 5, destinationMode_ = 6;
    int32_t lastSlot_ = 0;
    // The ring of fading texts.
    struct Fades;
    std::unique_ptr<Fades> fades_;
};

}  // namespace plm
