#pragma once

namespace ui
{
/** The lit amount (0..1) of an animated button, following its toggle state by exponential
    smoothing. The first state reported is taken at once, without a fade. */
class LitFade
{
public:
    explicit LitFade (float rateToUse)
        : rate (rateToUse)
    {
    }

    /** Takes a state change heading for target (0 or 1).
        @returns true when a fade has to run */
    bool stateChanged (float target);

    /** Moves one frame towards target. @returns true while still fading */
    bool step (float target);

    float getLit() const noexcept { return lit; }
    bool isInitialised() const noexcept { return initialised; }

private:
    float rate;
    float lit = 0.0f;
    bool initialised = false;
};
} // namespace ui
