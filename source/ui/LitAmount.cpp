/*
 * Falls back to the toggle state as 1 or 0 when no lit property is set.
 */
#include "ui/LitAmount.h"

namespace ui
{
float getLitAmount (const juce::Button& button)
{
    const auto fallback = button.getToggleState() ? 1.0 : 0.0;
    return (float) static_cast<double> (
        button.getProperties().getWithDefault (litAmtProperty, fallback));
}
} // namespace ui
