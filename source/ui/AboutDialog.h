#pragma once

#include <juce_core/juce_core.h>

namespace ui
{
/** Opens the About window (an AboutComponent with textHeight-pixel text) as a modal dialog
    without blocking the caller. The window closes on escape and deletes itself. Message thread. */
void showAboutDialog (const juce::String& title, float textHeight);
} // namespace ui
