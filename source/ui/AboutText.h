#pragma once

#include <juce_core/juce_core.h>

namespace ui
{
/** The About window's text: 33 lines (blank ones included) joined by single line feeds. */
juce::String aboutText();
} // namespace ui
