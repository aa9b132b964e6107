#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
/** Draws a soft light around shape: the shape's mask blurred like juce::DropShadow with this
    radius (pixels, 0 or more), tinted in colour. Blurred masks are cached per shape (up to a
    whole-pixel move) and radius, so repeated calls only tint and blit. Shapes whose padded mask
    would be empty or wider or taller than 4096 pixels draw nothing. Message thread only;
    leaves the state of g as it found it. */
void drawGlow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius);
} // namespace ui
