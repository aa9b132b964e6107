/*
 * A process-wide cache of painted ARGB plate images, searched linearly under a mutex for an exact
 * match of width, height, corner radius and flat flag.
 */
#include "ui/internal/PlateCache.h"

#include <algorithm>

namespace ui::internal
{
PlateCache& PlateCache::getInstance()
{
    static PlateCache instance;
    return instance;
}

juce::Image PlateCache::get (int width, int height, float cornerRadius, bool flat,
                             const std::function<void (juce::Graphics&)>& paint)
{
    // The lock stays held while paint runs, so paint must not call get again.
    const std::lock_guard<std::mutex> guard (lock);

    for (auto& entry : entries)
    {
        // paint is not part of the key: a hit returns whatever the first caller's paint drew for
        // these values.
        if (entry.width == width && entry.height == height && entry.cornerRadius == cornerRadius
            && entry.flat == flat)
        {
            entry.lastUse = ++useClock;
            return entry.image;
        }
    }

    // Dropping the oldest entry before inserting keeps the count at 16 or fewer.
    if (entries.size() >= maxEntries)
        entries.erase (std::min_element (entries.begin(), entries.end(),
                                         [] (const Entry& a, const Entry& b)
                                         { return a.lastUse < b.lastUse; }));

    juce::Image image (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics plateGraphics (image);
        paint (plateGraphics);
    }

    entries.push_back ({ width, height, cornerRadius, flat, image, ++useClock });
    return image;
}
} // namespace ui::internal
