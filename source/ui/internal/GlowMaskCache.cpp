/*
 * A process-wide, mutex-guarded store of blurred single-channel masks, plus drawBlurredShape,
 * which paints one in a colour. getMask builds a key from the path's elements shifted into the
 * mask's own coordinates. It finds an entry by hash and then by full comparison; on a miss it
 * renders, blurs and stores a new mask after evicting least recently used ones. Each hit or insert
 * stamps the entry with the next value of one use counter, and eviction compares those stamps.
 */
#include "ui/internal/GlowMaskCache.h"

#include <cstring>

namespace ui::internal
{
namespace
{
// Mixes each float's bit pattern into 64 bits with xor then multiply; it only speeds up rejection,
// since a hit also compares the full key.
std::uint64_t hashFloats (const std::vector<float>& values)
{
    std::uint64_t hash = 14695981039346656037ull;

    for (auto value : values)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        hash = (hash ^ bits) * 1099511628211ull;
    }

    return hash;
}

size_t imageBytes (const juce::Image& image)
{
    return (size_t) image.getWidth() * (size_t) image.getHeight();
}

void blurRows (juce::uint8* data, int width, int height, int lineStride, int passes)
{
    for (int y = 0; y < height; ++y)
    {
        // Each pass runs in place, so last holds the original left neighbour that the previous
        // step has already overwritten. The outside counts as 0 and the sum of three is rounded to
        // nearest: a row 0, 9, 0 becomes 3, 3, 3.
        auto* d = data + lineStride * y;

        for (int pass = 0; pass < passes; ++pass)
        {
            juce::uint32 last = d[0];
            d[0] = (juce::uint8) ((d[0] + d[1] + 1u) / 3u);

            for (int x = 1; x < width - 1; ++x)
            {
                const juce::uint32 current = d[x];
                d[x] = (juce::uint8) ((last + current + d[x + 1] + 1u) / 3u);
                last = current;
            }

            d[width - 1] = (juce::uint8) ((last + d[width - 1] + 1u) / 3u);
        }
    }
}

void blurColumns (juce::uint8* data, int width, int height, int lineStride, int passes)
{
    // These hold unblurred copies of the previous and current rows, because rows are overwritten
    // in place; swapping them reuses both buffers from row to row.
    std::vector<juce::uint8> last ((size_t) width);
    std::vector<juce::uint8> current ((size_t) width);

    for (int pass = 0; pass < passes; ++pass)
    {
        auto* row = data;
        auto* next = data + lineStride;
        std::memcpy (last.data(), row, (size_t) width);

        for (int x = 0; x < width; ++x)
            row[x] = (juce::uint8) ((row[x] + next[x] + 1u) / 3u);

        for (int y = 1; y < height - 1; ++y)
        {
            row = data + lineStride * y;
            next = row + lineStride;
            std::memcpy (current.data(), row, (size_t) width);

            for (int x = 0; x < width; ++x)
            {
                const auto sum = (juce::uint32) last[(size_t) x] + current[(size_t) x] + next[x];
                row[x] = (juce::uint8) ((sum + 1u) / 3u);
            }

            std::swap (last, current);
        }

        row = data + lineStride * (height - 1);

        for (int x = 0; x < width; ++x)
            row[x] = (juce::uint8) ((last[(size_t) x] + row[x] + 1u) / 3u);
    }
}
} // namespace

GlowMaskCache& GlowMaskCache::getInstance()
{
    static GlowMaskCache instance;
    return instance;
}

void GlowMaskCache::blur (juce::Image& singleChannelImage, int radius)
{
    jassert (singleChannelImage.getFormat() == juce::Image::SingleChannel);
    // The edge steps read the second pixel and second row, which is why both sides need more than
    // two pixels.
    jassert (singleChannelImage.getWidth() > 2 && singleChannelImage.getHeight() > 2);

    if (radius <= 0)
        return;

    const juce::Image::BitmapData bitmap (singleChannelImage, juce::Image::BitmapData::readWrite);
    blurRows (bitmap.data, bitmap.width, bitmap.height, bitmap.lineStride, 2 * radius);
    blurColumns (bitmap.data, bitmap.width, bitmap.height, bitmap.lineStride, 2 * radius);
}

void GlowMaskCache::makeKey (const juce::Path& shape, float dx, float dy)
{
    scratchKey.clear();
    // The winding rule changes the filled area, so it is part of the key.
    scratchKey.push_back (shape.isUsingNonZeroWinding() ? 1.0f : 0.0f);

    for (juce::Path::Iterator it (shape); it.next();)
    {
        scratchKey.push_back ((float) it.elementType);

        // Number of points each element carries: a close carries none, and a move or line carries
        // one.
        const auto points = it.elementType == juce::Path::Iterator::cubicTo       ? 3
                            : it.elementType == juce::Path::Iterator::quadraticTo ? 2
                            : it.elementType == juce::Path::Iterator::closePath   ? 0
                                                                                  : 1;
        const float coordinates[] = { it.x1, it.y1, it.x2, it.y2, it.x3, it.y3 };

        for (int i = 0; i < points; ++i)
        {
            // Points are stored relative to the mask's top-left, so the same shape and mask area
            // moved together by whole pixels give an equal key.
            scratchKey.push_back (coordinates[2 * i] + dx);
            scratchKey.push_back (coordinates[2 * i + 1] + dy);
        }
    }
}

juce::Image GlowMaskCache::getMask (const juce::Path& shape, juce::Rectangle<int> maskArea,
                                    int radius)
{
    const auto dx = (float) -maskArea.getX();
    const auto dy = (float) -maskArea.getY();
    const auto width = maskArea.getWidth();
    const auto height = maskArea.getHeight();

    // The lock covers both the lookup and the rendering on a miss, so concurrent misses wait for
    // each other; scratchKey is shared and is only touched under the lock.
    const std::lock_guard<std::mutex> guard (lock);
    makeKey (shape, dx, dy);
    const auto hash = hashFloats (scratchKey);

    for (auto& entry : entries)
    {
        if (entry.hash == hash && entry.radius == radius && entry.width == width
            && entry.height == height && entry.key == scratchKey)
        {
            entry.lastUse = ++useClock;
            return entry.mask;
        }
    }

    // The image starts cleared; the inner block destroys the Graphics before blur reads the
    // pixels.
    juce::Image mask (juce::Image::SingleChannel, width, height, true);
    {
        juce::Graphics maskGraphics (mask);
        maskGraphics.setColour (juce::Colours::white);
        maskGraphics.fillPath (shape, juce::AffineTransform::translation (dx, dy));
    }
    blur (mask, radius);

    // Eviction runs before the new mask is counted, so there are at most 256 entries after the
    // push.
    evictIfFull();
    totalBytes += imageBytes (mask);
    entries.push_back ({ scratchKey, hash, radius, width, height, mask, ++useClock });
    return mask;
}

void GlowMaskCache::evictIfFull()
{
    // Each round does a linear search for the smallest lastUse and stops once both limits hold or
    // no entry is left.
    while (! entries.empty() && (entries.size() >= maxEntries || totalBytes > maxBytes))
    {
        auto oldest = std::min_element (entries.begin(), entries.end(),
                                        [] (const Entry& a, const Entry& b)
                                        { return a.lastUse < b.lastUse; });
        totalBytes -= imageBytes (oldest->mask);
        entries.erase (oldest);
    }
}

void GlowMaskCache::clear()
{
    const std::lock_guard<std::mutex> guard (lock);
    entries.clear();
    totalBytes = 0;
}

size_t GlowMaskCache::getNumEntries() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return entries.size();
}
void drawBlurredShape (juce::Graphics& g, const juce::Path& shape, juce::Rectangle<int> maskArea,
                       juce::Colour colour, int radius, juce::Point<int> offset)
{
    // Skips building or looking up a mask for a transparent colour, an empty shape, or a shifted
    // mask area outside the clip.
    if (colour.isTransparent() || shape.isEmpty() || ! g.clipRegionIntersects (maskArea + offset))
        return;

    const auto mask = GlowMaskCache::getInstance().getMask (shape, maskArea, radius);

    const juce::Graphics::ScopedSaveState state (g);
    g.setColour (colour);
    // Because of the true flag, the single-channel mask is drawn as alpha in the colour just set.
    g.drawImageAt (mask, maskArea.getX() + offset.x, maskArea.getY() + offset.y, true);
}
} // namespace ui::internal
