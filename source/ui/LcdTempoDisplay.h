#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** The glowing LCD that stands in for the track of the slider named "bpm": its value's digits
    and "BPM" centred together, a position bar along the bottom and scanlines. */
void drawLcdTempoDisplay (juce::Graphics& g, juce::Rectangle<int> area, juce::Slider& slider);
} // namespace ui
