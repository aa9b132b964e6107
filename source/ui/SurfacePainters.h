#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
/** Perceived brightness 0..1 of a colour, sqrt (0.241 r² + 0.691 g² + 0.068 b²). */
float perceivedBrightness (juce::Colour colour);

/** A dark well sunk into the panel, with a shadow under its top lip. */
void drawRecessedWell (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius);

/** Dark 1-pixel rows every 3 pixels, clipped to area rounded by 8 pixels (an LCD's raster). */
void drawScanlines (juce::Graphics& g, juce::Rectangle<float> area);

/** A bevelled push-button face, lit in accent by lit (0..1, clamped).
    @returns the colour the button's text should be drawn in */
juce::Colour drawButtonFace (juce::Graphics& g, juce::Rectangle<float> area, float lit,
                             juce::Colour accent, bool highlighted, bool down);
} // namespace ui
