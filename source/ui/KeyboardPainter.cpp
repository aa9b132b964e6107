/*
 * Draws a piano keyboard sunk in a recessed well. drawKeyboard lays out each note from
 * keyboardLowestNote to keyboardHighestNote as a Key holding its bounds, its outline and a lit
 * flag, and sorts the keys into white and black lists. Painting then runs in layers: every white
 * face, the glow and face of each lit white key, a blurred dark copy of all black outlines, every
 * black face, and last the glow and face of each lit black key. Because of this order, black keys
 * sit above white keys and white-key glows, and lit black keys glow over everything. All blurs
 * share one glow area.
 */
#include "ui/KeyboardPainter.h"

#include "ui/internal/GlowMaskCache.h"

namespace ui
{
namespace
{
// Splits the keys area into equal white-key columns. It has to match the number of non-black notes
// in the note range, or the last keys fall short of the well or run past it.
constexpr int numWhiteKeys = 43;

struct Key
{
    juce::Rectangle<float> bounds;
    juce::Path outline;
    bool lit = false;
};

bool isBlackNote (int note)
{
    // Pitch classes 1, 3, 6, 8 and 10 count as black, with note % 12 == 0 taken as a white key.
    // For example, note 24 gives 0 and is white, while 25 gives 1 and is black.
    const auto pitchClass = note % 12;
    return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8
           || pitchClass == 10;
}

// Square top corners, rounded bottom ones.
juce::Path keyOutline (juce::Rectangle<float> r)
{
    // Radii are capped at half the width and half the height, so the two bottom corners never
    // overlap on a very thin key. The cubic control points sit k of the radius in from the corner,
    // which bends each corner close to a quarter circle.
    const auto rx = juce::jmin (2.0f, r.getWidth() / 2.0f);
    const auto ry = juce::jmin (2.0f, r.getHeight() / 2.0f);
    const auto k = 0.45f;
    const auto left = r.getX();
    const auto right = r.getRight();
    const auto bottom = r.getBottom();

    juce::Path path;
    path.startNewSubPath (left, r.getY());
    path.lineTo (right, r.getY());
    path.lineTo (right, bottom - ry);
    path.cubicTo (right, bottom - k * ry, right - k * rx, bottom, right - rx, bottom);
    path.lineTo (left + rx, bottom);
    path.cubicTo (left + k * rx, bottom, left, bottom - k * ry, left, bottom - ry);
    path.closeSubPath();
    return path;
}

// The face gradient depends on black versus white and lit versus unlit. Lit keys of both colours
// use the accent colour.
void drawKey (juce::Graphics& g, const Key& key, bool black, juce::Colour accent)
{
    const auto& r = key.bounds;
    juce::ColourGradient face;

    if (black)
        face = key.lit ? juce::ColourGradient::vertical (accent.brighter (0.15f),
                                                         accent.darker (0.05f), r)
                       : juce::ColourGradient::vertical (juce::Colour (0xFF26282D),
                                                         juce::Colour (0xFF0C0D10), r);
    else if (key.lit)
        face = juce::ColourGradient::vertical (accent.brighter (0.1f), accent.darker (0.08f), r);
    else
    {
        face = juce::ColourGradient::vertical (juce::Colour (0xFFCFD2DC), juce::Colour (0xFF8B8F9E),
                                               r);
        face.addColour (0.68, juce::Colour (0xFFA9ADBB));
    }

    g.setGradientFill (face);
    g.fillPath (key.outline);

    // Sets the strength of the one-pixel top highlight: it is faint on unlit black keys and
    // stronger on lit or white keys.
    const auto lineAlpha = black ? (key.lit ? 0.6f : 0.14f) : (key.lit ? 0.7f : 0.6f);
    g.setColour (juce::Colours::white.withAlpha (lineAlpha));
    g.drawLine (r.getX() + 1.0f, r.getY() + 0.8f, r.getRight() - 1.0f, r.getY() + 0.8f,
                ! black && key.lit ? 1.2f : 1.0f);

    if (! black && ! key.lit)
    {
        // Clipping to the outline keeps the 5-pixel bottom shade inside the rounded corners of
        // unlit white keys.
        const juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (key.outline);
        g.setGradientFill ({ juce::Colours::transparentBlack, 0.0f, r.getBottom() - 5.0f,
                             juce::Colours::black.withAlpha (0.28f), 0.0f, r.getBottom(), false });
        g.fillRect (r.withTop (r.getBottom() - 5.0f));
    }
}

void drawWell (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xFF0C0D10),
                                                       juce::Colour (0xFF16171B), area));
    g.fillRoundedRectangle (area, 8.0f);

    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The dark top line and the faint bottom line are inset by the 8-pixel corner radius, so they
    // stay on the straight edges.
    g.drawLine (area.getX() + 8.0f, area.getY() + 1.0f, area.getRight() - 8.0f, area.getY() + 1.0f,
                2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.04f));
    g.drawLine (area.getX() + 8.0f, area.getBottom() - 1.0f, area.getRight() - 8.0f,
                area.getBottom() - 1.0f, 1.0f);
}

// With litOnly false, the result is every key's outline merged into one path. With litOnly true,
// only lit keys are included.
juce::Path outlinesOf (const std::vector<Key>& keys, bool litOnly)
{
    juce::Path path;

    for (const auto& key : keys)
        if (key.lit || ! litOnly)
            path.addPath (key.outline);

    return path;
}

void drawLitLayer (juce::Graphics& g, const std::vector<Key>& keys, bool black,
                   juce::Rectangle<int> glowArea, juce::Colour accent)
{
    // When no key in the list is lit, the function returns before blurring anything. The glow goes
    // down first and the lit faces are redrawn over it, so it shows only around the keys.
    const auto glow = outlinesOf (keys, true);

    if (glow.isEmpty())
        return;

    internal::drawBlurredShape (g, glow, glowArea, accent.withAlpha (0.85f), 12);

    for (const auto& key : keys)
        if (key.lit)
            drawKey (g, key, black, accent);
}
} // namespace

void drawKeyboard (juce::Graphics& g, juce::Rectangle<float> area,
                   const std::function<float (int)>& lit, juce::Colour accent)
{
    const juce::Graphics::ScopedSaveState state (g);
    drawWell (g, area);

    const auto keysArea = area.reduced (4.0f);
    // Example: an area 352 wide shrinks to 344, giving ww = 8. The negated test also rejects a NaN
    // width.
    const auto ww = keysArea.getWidth() / (float) numWhiteKeys;

    if (! (ww > 0.0f) || keysArea.getHeight() <= 0.0f)
        return;

    std::vector<Key> whiteKeys, blackKeys;
    whiteKeys.reserve (numWhiteKeys);
    blackKeys.reserve (30);

    const auto bw = 0.62f * ww;
    const auto bh = 0.58f * keysArea.getHeight();

    for (int note = keyboardLowestNote; note <= keyboardHighestNote; ++note)
    {
        // Only levels of 0.999 or more light a key, so partial levels draw unlit. A null function
        // leaves every key unlit.
        const auto isLit = lit != nullptr && lit (note) >= 0.999f;
        // A black key is centred on the boundary after the white keys already placed. With ww = 8,
        // note 24 is white at x, and note 25 has one white key to its left, so it is centred on x
        // + 8.
        const auto whitesToLeft = (float) whiteKeys.size();

        if (isBlackNote (note))
        {
            const juce::Rectangle<float> r (keysArea.getX() + whitesToLeft * ww - bw / 2.0f,
                                            keysArea.getY(), bw, bh);
            blackKeys.push_back ({ r, keyOutline (r), isLit });
        }
        else
        {
            // Taking one pixel off the width leaves a gap between neighbouring white keys.
            const juce::Rectangle<float> r (keysArea.getX() + whitesToLeft * ww, keysArea.getY(),
                                            ww - 1.0f, keysArea.getHeight());
            whiteKeys.push_back ({ r, keyOutline (r), isLit });
        }
    }

    // The area is grown by 16 pixels so that the glows, which use a blur of 12, are not clipped at
    // the keyboard edge.
    const auto glowArea = keysArea.expanded (16.0f).getSmallestIntegerContainer();

    for (const auto& key : whiteKeys)
        drawKey (g, key, false, accent);

    drawLitLayer (g, whiteKeys, false, glowArea, accent);

    // A blurred dark copy of every black outline is drawn before the black faces, shading the
    // white keys beneath them.
    internal::drawBlurredShape (g, outlinesOf (blackKeys, false), glowArea,
                                juce::Colours::black.withAlpha (0.7f), 3, { 0, 2 });

    for (const auto& key : blackKeys)
        drawKey (g, key, true, accent);

    drawLitLayer (g, blackKeys, true, glowArea, accent);
}
} // namespace ui
