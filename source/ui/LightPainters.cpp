/*
 * Draws lights with drawGlow: an LED in a dark housing that fades in with its lit level, and a
 * two-layer halo around a component's rounded bounds.
 */
#include "ui/LightPainters.h"

#include "ui/Glow.h"

namespace ui
{
void drawLed (juce::Graphics& g, juce::Point<float> centre, float lit, juce::Colour colour,
              float diameter)
{
    const juce::Graphics::ScopedSaveState state (g);
    const auto d = diameter;
    const juce::Rectangle<float> box (centre.x - d / 2.0f, centre.y - d / 2.0f, d, d);
    const auto l = juce::jlimit (0.0f, 1.0f, lit);
    const auto highlight = box.getPosition() + juce::Point<float> (0.4f * d, 0.35f * d);

    g.setGradientFill ({ juce::Colour (0xFF3A3D44), highlight, juce::Colour (0xFF202226),
                         box.getBottomRight(), true });
    g.fillEllipse (box);

    const auto inner = juce::jmax (d - 0.6f, 0.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (box.getX() + 0.3f, box.getY() + 0.3f, inner, inner, 0.8f);

    // An LED at or below 0.004 shows only its housing.
    if (l <= 0.004f)
        return;

    juce::Path circle;
    circle.addEllipse (box);
    // The glow's strength follows l, and its size follows the diameter.
    drawGlow (g, circle, colour.withAlpha (l * 0.85f), (int) (0.8f * d));

    // The transparency layer fades the whole lit face by l over the housing.
    g.beginTransparencyLayer (l);
    g.setGradientFill ({ colour.interpolatedWith (juce::Colours::white, 0.55f), highlight, colour,
                         box.getBottomRight(), true });
    g.fillEllipse (box);
    g.endTransparencyLayer();
}

void drawComponentGlow (juce::Graphics& g, const juce::Component& component, juce::Colour colour,
                        float amount, float cornerRadius)
{
    if (amount < 0.0f)
        return;

    amount = juce::jmin (amount, 1.0f);

    if (amount <= 0.01f)
        return;

    // getBounds is in the parent's coordinates, which is why the parent draws this halo. The
    // radius is capped at half of each side.
    const auto bounds = component.getBounds().toFloat();
    juce::Path outline;
    outline.addRoundedRectangle (
        bounds, juce::jmin (cornerRadius, bounds.getWidth() / 2.0f, bounds.getHeight() / 2.0f));

    // A wide faint glow and a tight bright one are stacked.
    drawGlow (g, outline, colour.withAlpha (amount * 0.5f), 15);
    drawGlow (g, outline, colour.withAlpha (amount * 0.45f), 6);
}
} // namespace ui
