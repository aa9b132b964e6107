#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** An LED of diameter pixels in its housing, lit (0..1, clamped) in colour with a glow. */
void drawLed (juce::Graphics& g, juce::Point<float> centre, float lit, juce::Colour colour,
              float diameter);

/** A halo around a child control, drawn by its parent in the parent's coordinates before the
    child paints. amount is clamped to 1; 0.01 or less (or negative) draws nothing. */
void drawComponentGlow (juce::Graphics& g, const juce::Component& component, juce::Colour colour,
                        float amount, float cornerRadius);
} // namespace ui
