/*
 * Pads a shape's bounds by the blur radius, rejects empty or oversized masks, and hands the
 * drawing to the cached blur in GlowMaskCache.
 */
#include "ui/Glow.h"

#include "ui/internal/GlowMaskCache.h"

namespace ui
{
void drawGlow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius)
{
    radius = juce::jmax (0, radius);
    // The pad is two pixels beyond the blur radius, and a negative radius counts as 0. Example: a
    // 10 by 4 shape with radius 7 is padded by 9 on each side, giving a 28 by 22 mask.
    const int pad = radius + 2;
    const auto maskArea = shape.getBounds().getSmallestIntegerContainer().expanded (pad);

    if (maskArea.getWidth() <= 0 || maskArea.getHeight() <= 0 || maskArea.getWidth() > 4096
        || maskArea.getHeight() > 4096)
        return;

    internal::drawBlurredShape (g, shape, maskArea, colour, radius);
}
} // namespace ui
