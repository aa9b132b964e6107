/*
 * Two ways to draw a line of text in the font set on g: over a blurred glow of its glyph outlines,
 * or over a black copy one pixel down and right. drawGlowText works out where drawText will place
 * the glyphs, so the glow lines up with the text drawn over it.
 */
#include "ui/TextPainters.h"

#include "ui/Glow.h"

namespace ui
{
void drawGlowText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                   juce::Justification justification, juce::Colour colour, int glowRadius)
{
    const juce::Graphics::ScopedSaveState state (g);
    const auto font = g.getCurrentFont();

    // Laid out at the origin, so the bounding box gives the text's own offset and extent; trailing
    // whitespace counts toward it.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    const auto box = glyphs.getBoundingBox (0, -1, true);

    if (box.getWidth() > 0.0f && box.getHeight() > 0.0f)
    {
        // Put the outlines where drawText will put the glyphs.
        auto x = (float) area.getX();

        // Any other justification leaves x at the left edge of area.
        if (justification.testFlags (juce::Justification::horizontallyCentred))
            x = (float) area.getX() + (float) area.getWidth() / 2.0f - box.getWidth() / 2.0f
                - box.getX();
        else if (justification.testFlags (juce::Justification::right))
            x = (float) area.getRight() - box.getWidth() - box.getX();

        const auto height = font.getHeight();
        const auto ascent = font.getAscent();
        // This is the baseline of vertically centred text. For area y 0 and height 20, with a font
        // of height 14, ascent 11 and descent 3: 3 + 14 × 11 / 14 = 14.
        const auto baseline = (float) area.getY() + ((float) area.getHeight() - height) / 2.0f
                              + height * ascent / (ascent + font.getDescent());

        juce::Path outlines;
        glyphs.createPath (outlines);
        outlines.applyTransform (juce::AffineTransform::translation (x, baseline));
        drawGlow (g, outlines, colour.withAlpha (0.6f), glowRadius);
    }

    // The text is drawn after the glow so it sits on top of it.
    g.setColour (colour);
    g.drawText (text, area, justification, true);
}

void drawShadowedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                       juce::Justification justification, juce::Colour colour)
{
    const juce::Graphics::ScopedSaveState state (g);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawText (text, area.translated (1, 1), justification, true);
    g.setColour (colour);
    g.drawText (text, area, justification, true);
}
} // namespace ui
