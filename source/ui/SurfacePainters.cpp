/*
 * Free painting helpers for the panel surface: a brightness measure, a sunk well, a raster of dark
 * rows and a bevelled button face that fades into an accent colour. Each helper wraps its drawing
 * in a ScopedSaveState, so the fill, colour and clip it sets are undone when it returns.
 * drawButtonFace paints the body, then the lit layer, and returns a text colour picked with
 * perceivedBrightness; callers draw their own label in it.
 */
#include "ui/SurfacePainters.h"

namespace ui
{
namespace
{
// Linear, non-radial gradient from the top edge of area to its bottom edge at the same x, so the
// colour changes only vertically.
juce::ColourGradient verticalGradient (juce::Colour top, juce::Colour bottom,
                                       juce::Rectangle<float> area)
{
    return { top, area.getX(), area.getY(), bottom, area.getX(), area.getBottom(), false };
}
} // namespace

// drawButtonFace uses this to choose the lit text colour against the accent.
float perceivedBrightness (juce::Colour colour)
{
    const auto r = colour.getFloatRed();
    const auto gr = colour.getFloatGreen();
    const auto b = colour.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * gr * gr + 0.068f * b * b);
}

void drawRecessedWell (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius)
{
    const juce::Graphics::ScopedSaveState state (g);
    g.setGradientFill (
        verticalGradient (juce::Colour (0xFF101114), juce::Colour (0xFF1A1B20), area));
    g.fillRoundedRectangle (area, cornerRadius);

    // The top lip line starts and ends cornerRadius in from the sides so it stays off the rounded
    // corners; the bottom line is placed the same way.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawLine (area.getX() + cornerRadius, area.getY() + 0.8f, area.getRight() - cornerRadius,
                area.getY() + 0.8f, 1.4f);

    g.setColour (juce::Colours::white.withAlpha (0.04f));
    g.drawLine (area.getX() + cornerRadius, area.getBottom() - 0.8f, area.getRight() - cornerRadius,
                area.getBottom() - 0.8f, 1.0f);
}

void drawScanlines (juce::Graphics& g, juce::Rectangle<float> area)
{
    const juce::Graphics::ScopedSaveState state (g);
    juce::Path clip;
    clip.addRoundedRectangle (area, 8.0f);
    g.reduceClipRegion (clip);
    g.setColour (juce::Colours::black.withAlpha (0.18f));

    // Rows start at the top of area: a 9-pixel-high area gets rows at y, y + 3 and y + 6.
    for (auto y = area.getY(); y < area.getBottom(); y += 3.0f)
        g.fillRect (juce::Rectangle<float> (area.getX(), y, area.getWidth(), 1.0f));
}

juce::Colour drawButtonFace (juce::Graphics& g, juce::Rectangle<float> area, float lit,
                             juce::Colour accent, bool highlighted, bool down)
{
    const juce::Graphics::ScopedSaveState state (g);
    const auto l = juce::jlimit (0.0f, 1.0f, lit);
    const juce::Colour light (0xFF30323A), dark (0xFF191A1E);

    // When pressed, the two end colours swap, so the body gradient runs the other way.
    auto body = verticalGradient (down ? dark : light, down ? light : dark, area);
    body.addColour (0.46, juce::Colour (0xFF23252B));
    g.setGradientFill (body);
    g.fillRoundedRectangle (area, 4.0f);

    // Inset by half a pixel so the 1-pixel stroke lies inside area; jmax keeps the size from going
    // negative for areas under a pixel.
    const juce::Rectangle<float> rim (area.getX() + 0.5f, area.getY() + 0.5f,
                                      juce::jmax (area.getWidth() - 1.0f, 0.0f),
                                      juce::jmax (area.getHeight() - 1.0f, 0.0f));
    g.setColour (juce::Colour (0xFF0B0C0E));
    g.drawRoundedRectangle (rim, 4.0f, 1.0f);

    if (! down)
    {
        g.setColour (juce::Colours::white.withAlpha (0.14f));
        g.drawLine (area.getX() + 3.0f, area.getY() + 1.0f, area.getRight() - 3.0f,
                    area.getY() + 1.0f, 1.0f);
    }

    const juce::Colour text (highlighted ? 0xFFE8EAF1 : 0xFFC0C4D0);

    // At this level the accent layer would not show, so it is skipped and the plain text colour is
    // returned.
    if (l <= 0.004f)
        return text;

    // Everything up to endTransparencyLayer is composited at opacity l, so the lit look fades in
    // with lit; at 0.5 the accent face shows at half strength over the plain body.
    g.beginTransparencyLayer (l);

    auto face = verticalGradient (accent.interpolatedWith (juce::Colours::white, 0.18f),
                                  accent.interpolatedWith (juce::Colours::black, 0.22f), area);
    face.addColour (0.52, accent);
    g.setGradientFill (face);
    g.fillRoundedRectangle (area, 4.0f);

    g.setGradientFill ({ juce::Colours::transparentBlack, area.getX(), area.getBottom() - 7.0f,
                         juce::Colours::black.withAlpha (0.28f), area.getX(), area.getBottom(),
                         false });
    g.fillRoundedRectangle (area.getX() + 1.0f, area.getY() + 1.0f,
                            juce::jmax (area.getWidth() - 2.0f, 0.0f),
                            juce::jmax (area.getHeight() - 2.0f, 0.0f), 4.0f);

    g.setColour (juce::Colours::white.withAlpha (0.55f));
    g.drawLine (area.getX() + 4.0f, area.getY() + 1.0f, area.getRight() - 4.0f, area.getY() + 1.0f,
                1.0f);

    g.setColour (accent.interpolatedWith (juce::Colours::black, 0.55f));
    g.drawRoundedRectangle (rim, 4.0f, 1.0f);

    g.endTransparencyLayer();

    // The text colour moves from the plain colour towards one of two fixed colours in proportion
    // to l; which one depends on whether the accent's brightness exceeds 0.45.
    const juce::Colour on (perceivedBrightness (accent) > 0.45f ? 0xFF07120D : 0xFFD6D9E4);
    return text.interpolatedWith (on, l);
}
} // namespace ui
