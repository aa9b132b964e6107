#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** Name of the button property that says how far a button is lit (a double, 0..1). */
inline const juce::Identifier litAmtProperty { "litAmt" };

/** Name of the text button property that sets its text height in pixels (a double). */
inline const juce::Identifier fontSizeProperty { "fontSize" };

/** The button's "litAmt" property, or 1 / 0 from its toggle state when it has none. Not clamped. */
float getLitAmount (const juce::Button& button);
} // namespace ui
