/*
 * Checks ui::drawGlow pixel for pixel against a reference glow made by blurring a padded
 * single-channel mask with juce::DropShadow, then checks what the glow mask cache stores and when
 * it refuses to draw. referenceGlow and cachedGlow both render into an image of the same size
 * through uitest::render, so uitest::sameImages can compare them. Each match case draws twice: the
 * first draw fills the cache and the second is served from it. The cache comes from getInstance
 * and is shared, so the caching test clears it before counting entries.
 */
#include "UiTestHelpers.h"
#include "ui/Glow.h"
#include "ui/internal/GlowMaskCache.h"

namespace
{
// What the glow has to look like: the shape's mask blurred by juce::DropShadow.
juce::Image referenceGlow (int w, int h, const juce::Path& shape, juce::Colour colour, int radius)
{
    return uitest::render (
        w, h,
        [&] (juce::Graphics& g)
        {
            // The mask covers the shape's integer bounds plus pad on every side. With radius 15
            // and the 100 x 90 card, that makes a 134 x 124 mask.
            const auto b = shape.getBounds().getSmallestIntegerContainer();
            const auto pad = radius + 2;
            juce::Image mask (juce::Image::SingleChannel, b.getWidth() + 2 * pad,
                              b.getHeight() + 2 * pad, true);
            {
                juce::Graphics mg (mask);
                mg.setColour (juce::Colours::white);
                // Translating by pad minus the bounds' corner puts the shape's box at (pad, pad)
                // inside the mask. The origin shift on the next statement undoes this, so the blur
                // lands over the shape's real position.
                mg.fillPath (shape, juce::AffineTransform::translation ((float) (pad - b.getX()),
                                                                        (float) (pad - b.getY())));
            }
            g.setOrigin (b.getX() - pad, b.getY() - pad);
            // An empty offset makes DropShadow blur the mask in place, tinted with colour.
            juce::DropShadow (colour, radius, {}).drawForImage (g, mask);
        });
}

// The same render path as the reference, but through the code under test.
juce::Image cachedGlow (int w, int h, const juce::Path& shape, juce::Colour colour, int radius)
{
    return uitest::render (w, h,
                           [&] (juce::Graphics& g) { ui::drawGlow (g, shape, colour, radius); });
}

juce::Path roundedRect (juce::Rectangle<float> r, float corner)
{
    juce::Path path;
    path.addRoundedRectangle (r, corner);
    return path;
}
} // namespace

TEST (Glow, MatchesDropShadowToTheBit)
{
    juce::Path star;
    // A fractional centre keeps the star's bounds off whole pixels.
    star.addStar ({ 60.3f, 55.7f }, 5, 12.0f, 30.0f);
    juce::Path arc;
    arc.addCentredArc (70.0f, 60.0f, 30.0f, 30.0f, 0.0f, -2.0f, 1.5f, true);
    juce::Path stroked;
    // A thin curved outline, used with radius 1 to check the smallest blur.
    juce::PathStrokeType (7.0f).createStrokedPath (stroked, arc);

    struct Case
    {
        const char* name;
        juce::Path shape;
        juce::Colour colour;
        int radius;
    };
    // The 0x80 and 0xC0 colours check that partial alpha survives the tint, and radius 0 checks
    // drawing with no blur.
    const Case cases[] = {
        { "card", roundedRect ({ 20.0f, 18.0f, 100.0f, 90.0f }, 10.0f), juce::Colour (0xFF7C3AED),
          15 },
        { "fractional cell", roundedRect ({ 30.4f, 40.6f, 37.3f, 20.0f }, 4.0f),
          juce::Colour (0x8006B6D4), 5 },
        { "star", star, juce::Colours::white, 9 },
        { "stroked arc", stroked, juce::Colour (0xC010B981), 1 },
        { "no blur", star, juce::Colours::red, 0 },
    };

    for (const auto& c : cases)
    {
        // Rendered once per case and compared with both draws, so a cached mask must give exactly
        // the same pixels as a fresh one.
        const auto expected = referenceGlow (160, 140, c.shape, c.colour, c.radius);
        EXPECT_TRUE (
            uitest::sameImages (cachedGlow (160, 140, c.shape, c.colour, c.radius), expected))
            << c.name << " (first draw)";
        EXPECT_TRUE (
            uitest::sameImages (cachedGlow (160, 140, c.shape, c.colour, c.radius), expected))
            << c.name << " (from the cache)";
    }
}

TEST (Glow, CachesOneMaskPerShapeAndRadiusAndTintsAtDrawTime)
{
    auto& cache = ui::internal::GlowMaskCache::getInstance();
    // Cleared so the entry counts below count only this test's draws.
    cache.clear();
    // Whole and half pixels only, so that moving the shape stays exact in floats.
    juce::Path card;
    card.addRectangle (10.0f, 10.5f, 40.0f, 30.0f);
    card.addTriangle (12.0f, 12.0f, 30.5f, 20.0f, 12.0f, 28.0f);

    const auto violet = cachedGlow (80, 70, card, juce::Colour (0xFF7C3AED), 6);
    const auto cyan = cachedGlow (80, 70, card, juce::Colour (0x8006B6D4), 6);
    // Two colours with the same shape and radius share one entry, so colour is applied when
    // drawing and is not part of the key.
    EXPECT_EQ (cache.getNumEntries(), 1u);
    EXPECT_TRUE (
        uitest::sameImages (cyan, referenceGlow (80, 70, card, juce::Colour (0x8006B6D4), 6)));
    // Shows that the tint really changes the output.
    EXPECT_FALSE (uitest::sameImages (violet, cyan));

    // A whole-pixel move reuses the mask; a sub-pixel move or another radius does not.
    auto moved = card;
    // A move of (7, 3) whole pixels keeps the entry count at 1 and still matches a reference drawn
    // at the new place.
    moved.applyTransform (juce::AffineTransform::translation (7.0f, 3.0f));
    EXPECT_TRUE (uitest::sameImages (cachedGlow (80, 70, moved, juce::Colours::white, 6),
                                     referenceGlow (80, 70, moved, juce::Colours::white, 6)));
    EXPECT_EQ (cache.getNumEntries(), 1u);

    auto nudged = card;
    // A half-pixel move changes the shape's fractional position and needs its own mask. Radius 7
    // adds another, so the count becomes 3.
    nudged.applyTransform (juce::AffineTransform::translation (0.5f, 0.0f));
    cachedGlow (80, 70, nudged, juce::Colours::white, 6);
    cachedGlow (80, 70, card, juce::Colours::white, 7);
    EXPECT_EQ (cache.getNumEntries(), 3u);
}

TEST (Glow, SizeLimitsAndEmptyShapes)
{
    struct Case
    {
        float width;
        int radius;
        bool drawn;
    };
    // Padded width = shape width + 2 radius + 4, at most 4096.
    const Case cases[] = {
        { 4090.0f, 1, true }, { 4091.0f, 1, false }, { 4092.0f, 0, true }, { 4093.0f, 0, false }
    };

    for (const auto& c : cases)
    {
        // Worked numbers for the limit: 4090 + 2 + 4 = 4096 is drawn, while 4091 + 2 + 4 = 4097 is
        // not. With radius 0, 4092 + 4 = 4096 is drawn and 4093 is not.
        const auto shape = roundedRect ({ 0.0f, 0.0f, c.width, 4.0f }, 0.0f);
        // Only an 8 x 8 corner is rendered, which is enough to tell whether anything was drawn at
        // all.
        const auto image = cachedGlow (8, 8, shape, juce::Colours::white, c.radius);
        EXPECT_EQ (! uitest::isBlank (image), c.drawn) << c.width << " wide, radius " << c.radius;
    }

    // An empty path and a fully transparent colour must both leave the image untouched.
    EXPECT_TRUE (uitest::isBlank (cachedGlow (40, 40, juce::Path(), juce::Colours::white, 5)));
    EXPECT_TRUE (
        uitest::isBlank (cachedGlow (40, 40, roundedRect ({ 5.0f, 5.0f, 10.0f, 10.0f }, 2.0f),
                                     juce::Colours::transparentWhite, 5)));
}
