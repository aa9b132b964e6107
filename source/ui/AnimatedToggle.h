#pragma once

#include "ui/LitFade.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** A toggle drawn as an LED slide switch whose light and thumb fade to its toggle state over
    about 11 frames of 16 ms, published as its "litAmt" property. The timer runs only while
    fading. Message thread only. */
class AnimatedToggle : public juce::ToggleButton, public juce::Timer
{
public:
    explicit AnimatedToggle (const juce::String& buttonText);
    ~AnimatedToggle() override;

    /** The current lit amount, 0..1. */
    float getLit() const noexcept { return fade.getLit(); }

    void buttonStateChanged() override;
    void timerCallback() override;

private:
    LitFade fade { 0.35f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimatedToggle)
};
} // namespace ui
