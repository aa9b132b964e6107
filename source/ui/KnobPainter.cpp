/*
 * Draws a rotary knob in layers from back to front: a dark body disc, a dim full-sweep track, the
 * glowing value arc, eleven tick marks, a ridged skirt, a centre cap, and a pointer on top. Every
 * size is a fraction of r, half the shorter side of the area, so the knob keeps its proportions at
 * any size. Angles are in radians, measured clockwise from 12 o'clock. polar and
 * Path::addCentredArc share this convention, so arcs, ticks and the pointer line up. Several line
 * widths have pixel floors so that they stay visible on small knobs.
 */
#include "ui/KnobPainter.h"

#include "ui/Glow.h"

namespace ui
{
namespace
{
constexpr auto pi = juce::MathConstants<float>::pi;

// With y pointing down, angle 0 lands straight above the centre and π/2 lands to its right.
juce::Point<float> polar (juce::Point<float> centre, float angle, float radius)
{
    return { centre.x + std::sin (angle) * radius, centre.y - std::cos (angle) * radius };
}

juce::Path arc (juce::Point<float> centre, float radius, float from, float to)
{
    juce::Path path;
    path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    return path;
}

// Butt caps end the stroke exactly at the from and to angles instead of running past them.
void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius, float from, float to,
                juce::Colour colour, float thickness)
{
    g.setColour (colour);
    g.strokePath (
        arc (centre, radius, from, to),
        juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}

void fillCircle (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
}

// Draws count spokes, each step radians after the previous one, from radius inner out to radius
// outer.
void radialLines (juce::Graphics& g, juce::Point<float> centre, int count, float firstAngle,
                  float step, float inner, float outer, float thickness)
{
    for (int i = 0; i < count; ++i)
    {
        const auto angle = firstAngle + (float) i * step;
        g.drawLine ({ polar (centre, angle, inner), polar (centre, angle, outer) }, thickness);
    }
}

void drawSkirt (juce::Graphics& g, juce::Point<float> c, float r)
{
    // The two offset black discs below the skirt act as its drop shadow. A light arc over the top
    // (±1.1 rad around 12) and a dark arc around 6 o'clock (π ± 1.2) then shade its rim.
    const auto rs = 0.641f * r;

    g.setColour (juce::Colours::black.withAlpha (0.3f));
    fillCircle (g, c.translated (0.0f, 0.1f * r), rs + 0.1f * r);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    fillCircle (g, c.translated (0.0f, 0.06f * r), rs + 0.04f * r);

    juce::ColourGradient body (juce::Colour (0xFF3A3D44), c.x, c.y - 0.4f * rs,
                               juce::Colour (0xFF101114), c.x, c.y + 0.96f * rs, true);
    body.addColour (0.42, juce::Colour (0xFF26282D));
    body.addColour (0.72, juce::Colour (0xFF191A1E));
    g.setGradientFill (body);
    fillCircle (g, c, rs);

    strokeArc (g, c, rs - 1.0f, -1.1f, 1.1f, juce::Colours::white.withAlpha (0.22f),
               juce::jmax (0.035f * r, 1.0f));
    strokeArc (g, c, rs - 2.0f, pi - 1.2f, pi + 1.2f, juce::Colours::black.withAlpha (0.35f),
               juce::jmax (0.08f * r, 1.5f));

    g.setColour (juce::Colours::white.withAlpha (0.1f));
    // 30 ridges spaced 12° apart cover the full circle.
    radialLines (g, c, 30, 0.0f, juce::degreesToRadians (12.0f), 0.42f * r, 0.615f * r,
                 juce::jmax (0.022f * r, 0.8f));
}

void drawCap (juce::Graphics& g, juce::Point<float> c, float r)
{
    // The cap is half the skirt's size (0.308r against 0.641r). It gets its own small shadow and
    // top highlight arc.
    const auto rc = 0.308f * r;

    g.setColour (juce::Colours::black.withAlpha (0.4f));
    fillCircle (g, c.translated (0.0f, 0.03f * r), rc + 0.025f * r);

    juce::ColourGradient body (juce::Colour (0xFF33363D), c.x, c.y - 0.36f * rc,
                               juce::Colour (0xFF16171B), c.x, c.y + rc, true);
    body.addColour (0.7, juce::Colour (0xFF202226));
    g.setGradientFill (body);
    fillCircle (g, c, rc);

    strokeArc (g, c, rc - 0.8f, -1.2f, 1.2f, juce::Colours::white.withAlpha (0.18f), 1.0f);
}
} // namespace

void drawKnob (juce::Graphics& g, juce::Rectangle<float> area, float position, juce::Colour fill,
               bool bipolar)
{
    const juce::Graphics::ScopedSaveState state (g);
    const auto c = area.getCentre();
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) / 2.0f;
    const auto p = juce::jlimit (0.0f, 1.0f, position);
    // Position 0 gives 1.25π (7:30), 0.5 gives 2π (12), and 1 gives 2.75π (4:30), so the knob
    // sweeps 270°.
    const auto angle = 1.25f * pi + p * 1.5f * pi;

    const auto rb = 0.95f * r;
    juce::ColourGradient body (juce::Colour (0xFF0C0D10), c.x, c.y - 0.24f * rb,
                               juce::Colour (0xFF26282E), c.x, c.y + 0.9f * rb, true);
    body.addColour (0.7, juce::Colour (0xFF17181C));
    g.setGradientFill (body);
    fillCircle (g, c, rb);

    const auto arcRadius = 0.753f * r;
    const auto thickness = 0.186f * r;
    strokeArc (g, c, arcRadius, 1.25f * pi, 2.75f * pi, juce::Colours::black.withAlpha (0.5f),
               thickness);

    // A bipolar arc runs from 12 o'clock to the value, so values below 0.5 draw counter-clockwise
    // from the top.
    const auto start = bipolar ? 2.0f * pi : 1.25f * pi;
    const auto valueArc = arc (c, arcRadius, start, angle);

    // An arc shorter than 0.05 rad, such as position 0 on a unipolar knob or 0.5 on a bipolar one,
    // gets no glow. The stroke below is still drawn.
    if (std::abs (angle - start) > 0.05f)
    {
        // drawGlow takes a filled shape, so the stroke is first turned into an outline path.
        juce::Path outline;
        juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::butt)
            .createStrokedPath (outline, valueArc);
        drawGlow (g, outline, fill.withAlpha (0.45f), 9);
    }

    g.setColour (fill);
    g.strokePath (valueArc, juce::PathStrokeType (thickness, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::butt));

    g.setColour (juce::Colours::white.withAlpha (0.22f));
    // Eleven ticks, 0.15π apart, span 10 × 0.15π = 1.5π, so the first and last fall on the two
    // sweep ends.
    radialLines (g, c, 11, 1.25f * pi, 0.15f * pi, 0.879f * r, 0.941f * r,
                 juce::jmax (0.028f * r, 1.0f));

    drawSkirt (g, c, r);
    drawCap (g, c, r);

    // The pointer is built upright, from 0.65r above the centre down to 0.24r, then rotated about
    // the centre. Its gradient runs from fill at the tip to a darker shade at the inner end.
    const auto pw = juce::jmax (0.077f * r, 2.2f);
    juce::Path pointer;
    pointer.addRoundedRectangle (c.x - pw / 2.0f, c.y - 0.65f * r, pw, 0.41f * r, pw / 2.0f);
    pointer.applyTransform (juce::AffineTransform::rotation (angle, c.x, c.y));
    const auto outer = polar (c, angle, 0.65f * r);
    const auto inner = polar (c, angle, 0.24f * r);
    g.setGradientFill (
        { fill, outer, fill.interpolatedWith (juce::Colours::black, 0.7f), inner, false });
    g.fillPath (pointer);
}
} // namespace ui
