/*
 * Paints metal chassis surfaces with juce::Graphics. A plate path, its corner radius limited to
 * the area, is filled either with a flat vertical gradient or with a brushed-metal stack of faint
 * gradient washes clipped to the plate, then edged with a dark rim and highlight lines. A screw is
 * a radially shaded disc with a rotated slot. drawPanel combines a flat plate, two screws, an
 * optional accent tab and a shadowed title. Each public painter holds a ScopedSaveState, so
 * colour, fill and clip return to the caller's state when it finishes.
 */
#include "ui/ChassisPainters.h"

namespace ui
{
namespace
{
// The radius is clamped to half the width and half the height so a small area still gets a valid
// shape. Example: a 30-pixel-high area with radius 20 uses 15.
juce::Path roundedPlate (juce::Rectangle<float> area, float cornerRadius)
{
    juce::Path plate;
    plate.addRoundedRectangle (
        area, juce::jmin (cornerRadius, area.getWidth() / 2.0f, area.getHeight() / 2.0f));
    return plate;
}

// Insets half a pixel on every side so a 1-pixel stroke falls on pixel centres inside the area.
// Width and height never go below zero.
juce::Rectangle<float> rimOf (juce::Rectangle<float> area)
{
    return { area.getX() + 0.5f, area.getY() + 0.5f, juce::jmax (area.getWidth() - 1.0f, 0.0f),
             juce::jmax (area.getHeight() - 1.0f, 0.0f) };
}

// Fills a dark vertical gradient with a middle stop at 46%. A faint white sheen then covers the
// top 30% of the height, clipped to the plate so it stays inside the rounded corners.
void fillFlat (juce::Graphics& g, juce::Rectangle<float> area, const juce::Path& plate)
{
    const auto x = area.getX();
    const auto y = area.getY();
    const auto h = area.getHeight();

    juce::ColourGradient face (juce::Colour (0xFF2B2F38), x, y, juce::Colour (0xFF141519), x, y + h,
                               false);
    face.addColour (0.46, juce::Colour (0xFF1D2025));
    g.setGradientFill (face);
    g.fillPath (plate);

    // ScopedSaveState removes this clip when the function returns.
    const juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (plate);
    g.setGradientFill ({ juce::Colours::white.withAlpha (0.022f), x, y,
                         juce::Colours::white.withAlpha (0.0f), x, y + 0.3f * h, false });
    g.fillRect (juce::Rectangle<float> (x, y, area.getWidth(), juce::jmax (0.3f * h, 0.0f)));
}

void fillBrushed (juce::Graphics& g, juce::Rectangle<float> area, const juce::Path& plate)
{
    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    const auto white = juce::Colours::white;
    const auto clear = white.withAlpha (0.0f);

    // The band gradient runs left to right with a slight downward slope to 12% of the height. Its
    // stops alternate darker and lighter, producing bands across the plate.
    juce::ColourGradient bands (juce::Colour (0xFF131417), x, y, juce::Colour (0xFF161719), x + w,
                                y + 0.12f * h, false);
    const std::pair<double, juce::uint32> stops[] = { { 0.13, 0xFF23262C }, { 0.27, 0xFF363C48 },
                                                      { 0.39, 0xFF424B5D }, { 0.51, 0xFF23262C },
                                                      { 0.64, 0xFF373D48 }, { 0.75, 0xFF3C4351 },
                                                      { 0.89, 0xFF202226 } };
    for (const auto& [position, colour] : stops)
        bands.addColour (position, juce::Colour (colour));

    g.setGradientFill (bands);
    g.fillPath (plate);

    const juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (plate);

    // Each wash fills the whole area, but the clip set above keeps it inside the plate.
    const auto wash = [&] (juce::ColourGradient gradient)
    {
        g.setGradientFill (gradient);
        g.fillRect (area);
    };

    // Three radial washes at alpha of about 0.02: white highlights centred above the top edge and
    // a bluish tint centred below the bottom.
    wash ({ white.withAlpha (0.016f), x + 0.3f * w, y - 0.15f * h, clear, x + 0.8f * w,
            y - 0.15f * h, true });
    wash ({ juce::Colour (0xFFB0C6EC).withAlpha (0.018f), x + 0.88f * w, y + 1.18f * h, clear,
            x + 0.3f * w, y + 0.55f * h, true });
    wash ({ white.withAlpha (0.02f), x + w, y - 0.08f * h, clear, x + 0.55f * w, y + 0.3f * h,
            true });

    // Transparent at both ends, with faint white at 42% and 70% along a horizontal line spanning
    // 30% to 90% of the width.
    juce::ColourGradient streak (clear, x + 0.3f * w, y, clear, x + 0.9f * w, y, false);
    streak.addColour (0.42, white.withAlpha (0.01f));
    streak.addColour (0.7, white.withAlpha (0.004f));
    wash (streak);

    // A faint tint at the top and bottom, clear between 20% and 80% of the height.
    juce::ColourGradient fog (white.withAlpha (0.011f), x, y,
                              juce::Colour (0xFFCED8EE).withAlpha (0.0044f), x, y + h, false);
    fog.addColour (0.2, clear);
    fog.addColour (0.8, clear);
    wash (fog);

    // A 10-pixel band at the bottom edge darkens to 40% black.
    g.setGradientFill ({ juce::Colours::transparentBlack, x, y + h - 10.0f,
                         juce::Colours::black.withAlpha (0.4f), x, y + h, false });
    g.fillRect (juce::Rectangle<float> (x, y + h - 10.0f, w, 10.0f));
}
} // namespace

void drawChassisPlate (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius,
                       bool flat)
{
    const juce::Graphics::ScopedSaveState state (g);
    const auto plate = roundedPlate (area, cornerRadius);
    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();

    // Flat plates get the dark rim first, then a thin top highlight and a bottom shadow line.
    // Brushed plates get a 2-pixel highlight drawn under the rim. All these lines stop
    // cornerRadius short of each side, so they stay on the straight part of the edge.
    if (flat)
    {
        fillFlat (g, area, plate);

        g.setColour (juce::Colour (0xFF0B0C0E));
        g.drawRoundedRectangle (rimOf (area), cornerRadius, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.11f));
        g.drawLine (x + cornerRadius, y + 1.0f, x + w - cornerRadius, y + 1.0f, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawLine (x + cornerRadius, y + h - 1.0f, x + w - cornerRadius, y + h - 1.0f, 1.0f);
        return;
    }

    fillBrushed (g, area, plate);

    g.setColour (juce::Colours::white.withAlpha (0.14f));
    g.drawLine (x + cornerRadius, y + 1.5f, x + w - cornerRadius, y + 1.5f, 2.0f);
    g.setColour (juce::Colour (0xFF0B0C0E));
    g.drawRoundedRectangle (rimOf (area), cornerRadius, 1.0f);
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float angleDegrees, float diameter)
{
    const juce::Graphics::ScopedSaveState state (g);
    const auto d = diameter;
    const auto left = centre.x - d / 2.0f;
    const auto top = centre.y - d / 2.0f;

    // Radial shading centred up and to the left of the centre darkens toward the lower-right edge.
    juce::ColourGradient head (juce::Colour (0xFF3D4046), left + 0.4f * d, top + 0.34f * d,
                               juce::Colour (0xFF0D0E11), centre.x + d / 2.0f, centre.y + d / 2.0f,
                               true);
    head.addColour (0.58, juce::Colour (0xFF202226));
    g.setGradientFill (head);
    g.fillEllipse (left, top, d, d);

    // The dark ring is inset 0.3 pixels on each side. jmax keeps its size non-negative for
    // diameters under 0.6.
    const auto inner = juce::jmax (d - 0.6f, 0.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (left + 0.3f, top + 0.3f, inner, inner, 0.6f);

    juce::Path slot;
    // The slot is 58% of the diameter long and 1.2 pixels thick. It is built horizontal around the
    // centre and then rotated about that centre.
    slot.addRoundedRectangle (centre.x - 0.29f * d, centre.y - 0.6f, 0.58f * d, 1.2f,
                              juce::jmin (0.6f, 0.29f * d));
    slot.applyTransform (juce::AffineTransform::rotation (juce::degreesToRadians (angleDegrees),
                                                          centre.x, centre.y));
    g.setColour (juce::Colours::black.withAlpha (0.65f));
    g.fillPath (slot);
}

void drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                juce::Colour accent, float accentAlpha)
{
    const juce::Graphics::ScopedSaveState state (g);
    const auto x = area.getX();
    const auto y = area.getY();

    // A flat plate with 10-pixel corners, and 10-pixel screws centred 10 pixels in from both top
    // corners, turned 42 and -20 degrees.
    drawChassisPlate (g, area.toFloat(), 10.0f, true);
    drawScrew (g, { (float) x + 10.0f, (float) y + 10.0f }, 42.0f, 10.0f);
    drawScrew (g, { (float) area.getRight() - 10.0f, (float) y + 10.0f }, -20.0f, 10.0f);

    auto tx = x + 22;

    // With an accent, a 20 by 4 tab sits at x+22 and the title moves to x+50. Without one, the
    // title starts at x+22.
    if (! accent.isTransparent())
    {
        g.setColour (accent.withMultipliedAlpha (accentAlpha));
        g.fillRoundedRectangle ((float) tx, (float) y + 13.0f, 20.0f, 4.0f, 2.0f);
        tx = x + 50;
    }

    g.setFont (juce::Font (15.5f).boldened());
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    // The title is drawn twice: a black copy one pixel right and one down, then the light text on
    // top.
    g.drawText (title, juce::Rectangle<int> (tx + 1, y + 8, area.getWidth(), 18),
                juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xFFC2C5D0));
    g.drawText (title, juce::Rectangle<int> (tx, y + 7, area.getWidth(), 18),
                juce::Justification::centredLeft, true);
}
} // namespace ui
