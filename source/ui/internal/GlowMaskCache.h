#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace ui::internal
{
/** Blurred single-channel masks of shapes, keyed on the shape's outline relative to its
    whole-pixel bounds and on the blur radius, so the same shape drawn elsewhere by a whole
    pixel shares one mask. The least recently used masks are dropped beyond 256 entries or
    64 MB. Thread-safe. */
class GlowMaskCache
{
public:
    static GlowMaskCache& getInstance();

    /** The mask of shape filled in white into an image covering maskArea (shape coordinates),
        then blurred like juce::DropShadow with radius. Built on a miss, shared on a hit. */
    juce::Image getMask (const juce::Path& shape, juce::Rectangle<int> maskArea, int radius);

    void clear();
    size_t getNumEntries() const;

    /** juce::DropShadow's blur, to the bit: 2 x radius passes of the rounded three-tap mean
        (edges count the outside as black) along rows, then along columns. The column passes
        run a row at a time so they stream through memory. Needs at least 3 x 3 pixels. */
    static void blur (juce::Image& singleChannelImage, int radius);

private:
    struct Entry
    {
        std::vector<float> key;
        std::uint64_t hash = 0;
        int radius = 0;
        int width = 0;
        int height = 0;
        juce::Image mask;
        std::uint64_t lastUse = 0;
    };

    void makeKey (const juce::Path& shape, float dx, float dy);
    void evictIfFull();

    static constexpr size_t maxEntries = 256;
    static constexpr size_t maxBytes = 64 * 1024 * 1024;

    mutable std::mutex lock;
    std::vector<Entry> entries;
    std::vector<float> scratchKey;
    std::uint64_t useClock = 0;
    size_t totalBytes = 0;
};
/** Draws the cached blurred mask of shape over maskArea in colour, moved by offset pixels:
    what juce::DropShadow (colour, radius, offset).drawForImage draws for that mask. Leaves the
    state of g as it found it. */
void drawBlurredShape (juce::Graphics& g, const juce::Path& shape, juce::Rectangle<int> maskArea,
                       juce::Colour colour, int radius, juce::Point<int> offset = {});
} // namespace ui::internal
