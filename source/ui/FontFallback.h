#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
/** True when the embedded Space Grotesk has a glyph for every character of text. JUCE draws
    its box glyph for any character the face lacks instead of falling back to another font. */
bool embeddedFontCovers (const juce::String& text);

/** A plain font of the given height for text: the embedded face, or DejaVu Sans when text holds
    characters the embedded face lacks (such as the menu button's "⋯"). */
juce::Font fontForText (const juce::String& text, float height);
} // namespace ui
