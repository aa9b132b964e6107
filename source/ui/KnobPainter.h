#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
/** A knob filling the largest circle in area, with a glowing value arc in fill.
    position is 0..1 (clamped) from 7:30 through 12 to 4:30; a bipolar knob's arc starts at 12. */
void drawKnob (juce::Graphics& g, juce::Rectangle<float> area, float position, juce::Colour fill,
               bool bipolar);
} // namespace ui
