#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
/** The toolkit's named colours, all fully opaque. Emerald is the default accent. */
namespace Palette
{
inline const juce::Colour green { 0xFF22C55E };
inline const juce::Colour cyan { 0xFF06B6D4 };
inline const juce::Colour panel { 0xFF12121A };
inline const juce::Colour red { 0xFFEF4444 };
inline const juce::Colour violet { 0xFF7C3AED };
inline const juce::Colour emerald { 0xFF10B981 };
inline const juce::Colour amber { 0xFFF59E0B };
inline const juce::Colour text { 0xFFE8E8F0 };
} // namespace Palette
} // namespace ui
