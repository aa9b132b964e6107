/*
 * Paints the play/stop button from its toggle state. When off, it shows a triangle and PLAY over
 * an unlit face with a green wash; when on, it shows a square and STOP over a face fully lit in
 * green. drawButtonFace supplies the face and, when the button is lit, the ink colour.
 */
#include "ui/TransportButton.h"

#include "ui/Palette.h"
#include "ui/SurfacePainters.h"

namespace ui
{
TransportButton::TransportButton (const juce::String& name)
    : juce::Button (name)
{
}

void TransportButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto stopped = ! getToggleState();

    auto ink = drawButtonFace (g, { 0.0f, 0.0f, w, h }, stopped ? 0.0f : 1.0f, Palette::green,
                               highlighted, down);

    // The wash also replaces the returned ink with a brighter green, so the stopped label and
    // triangle are green rather than the plain text colour.
    if (stopped)
    {
        g.setGradientFill ({ Palette::green.withAlpha (highlighted ? 0.2f : 0.14f), 0.0f, 0.0f,
                             Palette::green.withAlpha (0.04f), 0.0f, h, false });
        g.fillRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f),
                                juce::jmax (h - 2.0f, 0.0f), 4.0f);
        ink = Palette::green.brighter (0.45f);
    }

    g.setColour (ink);
    const auto cy = h / 2.0f;

    if (stopped)
    {
        juce::Path triangle;
        triangle.addTriangle (10.0f, cy - 6.5f, 10.0f, cy + 6.5f, 21.5f, cy);
        g.fillPath (triangle);
    }
    else
    {
        g.fillRoundedRectangle (10.0f, cy - 5.0f, 10.0f, 10.0f, 1.5f);
    }

    g.setFont (juce::Font (14.0f));
    // The label starts at x 26, to the right of the icon, and ends 3 pixels short of the right
    // edge: an 80-pixel-wide button gives a 51-pixel text box.
    g.drawText (stopped ? "PLAY" : "STOP",
                juce::Rectangle<int> (26, 0, getWidth() - 29, getHeight()),
                juce::Justification::centredLeft, true);
}
} // namespace ui
