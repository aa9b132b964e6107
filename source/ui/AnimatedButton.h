#pragma once

#include "ui/LitFade.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
/** A text button whose light fades to its toggle state over about 10 frames of 16 ms,
    published as its "litAmt" property for the look-and-feel. The timer runs only while fading.
    Message thread only. */
class AnimatedButton : public juce::TextButton, public juce::Timer
{
public:
    explicit AnimatedButton (const juce::String& buttonText);
    ~AnimatedButton() override;

    /** Called whenever the lit amount took a new value (e.g. to repaint a glow around it). */
    std::function<void()> onLitChange;

    /** The current lit amount, 0..1. */
    float getLit() const noexcept { return fade.getLit(); }

    void buttonStateChanged() override;
    void timerCallback() override;

private:
    void publishLit();

    LitFade fade { 0.4f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimatedButton)
};
} // namespace ui
