#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace ui
{
/** Lowest and highest MIDI notes on the drawn keyboard (C1 to C7: 43 white, 30 black keys). */
constexpr int keyboardLowestNote = 24;
constexpr int keyboardHighestNote = 96;

/** A piano keyboard from C1 to C7 sunk in a well filling area. lit maps a MIDI note to a level;
    0.999 or more draws the key lit in accent, with a glow. */
void drawKeyboard (juce::Graphics& g, juce::Rectangle<float> area,
                   const std::function<float (int)>& lit, juce::Colour accent);
} // namespace ui
