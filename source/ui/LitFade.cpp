/*
 * Implements LitFade: the first state is taken at once, and each step closes rate of the remaining
 * gap.
 */
#include "ui/LitFade.h"

#include <cmath>

namespace ui
{
bool LitFade::stateChanged (float target)
{
    if (! initialised)
    {
        initialised = true;
        lit = target;
        return false;
    }

    return std::abs (target - lit) > 0.001f;
}

bool LitFade::step (float target)
{
    lit += (target - lit) * rate;

    // Snapping within 0.01 lets each fade end.
    if (std::abs (target - lit) < 0.01f)
    {
        lit = target;
        return false;
    }

    return true;
}
} // namespace ui
