#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace ui::internal
{
/** Rendered chassis plates keyed on size, corner radius and style; the least recently used of
    more than 16 is dropped. Thread-safe. */
class PlateCache
{
public:
    static PlateCache& getInstance();

    /** The plate image of width x height, painted by paint into a transparent ARGB image on a
        miss. */
    juce::Image get (int width, int height, float cornerRadius, bool flat,
                     const std::function<void (juce::Graphics&)>& paint);

private:
    struct Entry
    {
        int width = 0;
        int height = 0;
        float cornerRadius = 0.0f;
        bool flat = false;
        juce::Image image;
        std::uint64_t lastUse = 0;
    };

    static constexpr size_t maxEntries = 16;

    std::mutex lock;
    std::vector<Entry> entries;
    std::uint64_t useClock = 0;
};
} // namespace ui::internal
