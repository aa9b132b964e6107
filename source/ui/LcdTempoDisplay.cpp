/*
 * Paints a tempo LCD for a slider. drawScreen builds a tinted glass face from the tint's hue,
 * saturation and brightness. drawLcdTempoDisplay then centres the value's digits and a small "BPM"
 * label as one group, draws a bar along the bottom for the slider's position in its range, and
 * overlays scanlines last. The digits dim when the slider is disabled.
 */
#include "ui/LcdTempoDisplay.h"

#include "ui/Palette.h"
#include "ui/SurfacePainters.h"
#include "ui/TextPainters.h"

namespace ui
{
namespace
{
// Measures the laid-out glyphs, whitespace included, so the digits and the unit can be centred
// together.
float glyphWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

void drawScreen (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour tint)
{
    const auto hue = tint.getHue();
    const auto saturation = tint.getSaturation();
    const auto brightness = tint.getBrightness();
    // The top colour is the tint at 16% brightness with extra saturation (capped at 1). The bottom
    // colour is an even blend of a fixed dark green and the tint at 6% brightness.
    const auto dim =
        juce::Colour::fromHSV (hue, saturation, juce::jmin (brightness * 0.16f, 1.0f), 1.0f);
    const auto top = dim.withSaturation (juce::jmin (dim.getSaturation() * 1.4f, 1.0f));
    const auto bottom =
        juce::Colour (0xFF06120D)
            .interpolatedWith (juce::Colour::fromHSV (hue, saturation,
                                                      juce::jmin (brightness * 0.06f, 1.0f), 1.0f),
                               0.5f);
    const auto cx = area.getCentreX();

    g.setGradientFill ({ top, cx, area.getY(), bottom, cx, area.getBottom(), false });
    g.fillRoundedRectangle (area, 8.0f);

    g.setColour (tint.withAlpha (0.05f));
    // Over the gradient come a faint tint wash inset by 2 pixels, a sheen clipped to the rounded
    // shape, and a one-pixel dark rim. The jmax calls stop the inset sizes from going negative in
    // tiny areas.
    g.fillRoundedRectangle (area.getX() + 2.0f, area.getY() + 2.0f,
                            juce::jmax (area.getWidth() - 4.0f, 0.0f),
                            juce::jmax (area.getHeight() - 4.0f, 0.0f), 6.0f);

    {
        const juce::Graphics::ScopedSaveState sheen (g);
        juce::Path glass;
        glass.addRoundedRectangle (area, 8.0f);
        g.reduceClipRegion (glass);
        // The sheen fades from 10% white at the top-left corner to nothing at the vertical middle.
        g.setGradientFill ({ juce::Colours::white.withAlpha (0.1f), area.getX(), area.getY(),
                             juce::Colours::white.withAlpha (0.0f), cx,
                             area.getY() + area.getHeight() / 2.0f, false });
        g.fillRect (area);
    }

    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawRoundedRectangle (area.getX() + 0.5f, area.getY() + 0.5f,
                            juce::jmax (area.getWidth() - 1.0f, 0.0f),
                            juce::jmax (area.getHeight() - 1.0f, 0.0f), 8.0f, 1.0f);
}
} // namespace

void drawLcdTempoDisplay (juce::Graphics& g, juce::Rectangle<int> area, juce::Slider& slider)
{
    const juce::Graphics::ScopedSaveState state (g);
    const auto tint = Palette::emerald;
    const auto bounds = area.toFloat();
    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();

    drawScreen (g, bounds, tint);

    const auto digits = tint.brighter (0.35f).withAlpha (slider.isEnabled() ? 1.0f : 0.55f);
    // Keeps only the text before the first space, so a suffix from the slider's text, as in "120
    // bpm", is dropped. Text with no space is kept whole.
    const auto value =
        slider.getTextFromValue (slider.getValue()).upToFirstOccurrenceOf (" ", false, false);
    const auto bigFont = juce::Font (18.0f).boldened();
    const auto smallFont = juce::Font (10.0f).boldened();
    const auto valueWidth = glyphWidth (bigFont, value);
    const auto unitWidth = glyphWidth (smallFont, "BPM");
    // Centres the value, a 4-pixel gap and the unit as one group. For example, with x = 0, w =
    // 100, valueWidth = 30 and unitWidth = 20, left = 50 − 27 = 23, and the unit starts at 57.
    const auto left = (int) ((float) x + (float) w / 2.0f - (valueWidth + 4.0f + unitWidth) / 2.0f);

    g.setFont (bigFont);
    drawGlowText (g, value,
                  { left, y, juce::jmax ((int) valueWidth + 2, 0), juce::jmax (h - 4, 0) },
                  juce::Justification::centredLeft, digits, 4);

    g.setFont (smallFont);
    g.setColour (digits.withMultipliedAlpha (0.8f));
    // The unit is bottom-aligned in a box one pixel shorter than the digits' box, so it sits low
    // beside the larger digits.
    g.drawText ("BPM",
                juce::Rectangle<int> { left + (int) valueWidth + 4, y,
                                       juce::jmax ((int) unitWidth + 2, 0), juce::jmax (h - 5, 0) },
                juce::Justification::bottomLeft, true);

    const auto barWidth = (float) w - 10.0f;
    // The range is floored at 1, which avoids dividing by zero when minimum equals maximum. For
    // example, with 20..300 and value 160, proportion is 0.5.
    const auto range = juce::jmax (slider.getMaximum() - slider.getMinimum(), 1.0);
    const auto proportion = (float) ((slider.getValue() - slider.getMinimum()) / range);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRoundedRectangle ((float) x + 5.0f, (float) (y + h) - 5.0f, barWidth, 2.0f, 1.0f);
    g.setColour (digits);
    // The fill is at least 2 pixels wide, so the minimum value still shows a dot.
    g.fillRoundedRectangle ((float) x + 5.0f, (float) (y + h) - 5.0f,
                            juce::jmax (barWidth * proportion, 2.0f), 2.0f, 1.0f);

    drawScanlines (g, bounds);
}
} // namespace ui
