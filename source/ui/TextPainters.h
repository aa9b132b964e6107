#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
/** Draws text in the font currently set on g, over a glow of its glyph outlines in colour at
    alpha 0.6 with glowRadius (pixels). Text with an empty bounding box gets no glow. */
void drawGlowText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                   juce::Justification justification, juce::Colour colour, int glowRadius);

/** Draws text in the current font with a black shadow one pixel down and right. */
void drawShadowedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                       juce::Justification justification, juce::Colour colour);
} // namespace ui
