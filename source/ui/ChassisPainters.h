#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
/** A metal plate: brushed bands (the editor's case) or a flat, softly lit face (panels).
    cornerRadius is limited to half the area's width and height. */
void drawChassisPlate (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius,
                       bool flat);

/** A slotted screw head of diameter pixels, its slot turned clockwise by angleDegrees. */
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float angleDegrees, float diameter);

/** A titled panel: flat plate, two screws, an optional accent tab (skipped when accent is fully
    transparent; its alpha is multiplied by accentAlpha) and the title in bold. */
void drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                juce::Colour accent, float accentAlpha);
} // namespace ui
