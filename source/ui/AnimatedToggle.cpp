/*
 * Uses the same fade scheme as AnimatedButton, without a callback. State changes feed the fade, a
 * 16 ms timer steps it, and each value is stored under the litAmt property before a repaint.
 */
#include "ui/AnimatedToggle.h"

#include "ui/LitAmount.h"

namespace ui
{
AnimatedToggle::AnimatedToggle (const juce::String& buttonText)
    : juce::ToggleButton (buttonText)
{
}

AnimatedToggle::~AnimatedToggle() { stopTimer(); }

void AnimatedToggle::buttonStateChanged()
{
    const auto target = getToggleState() ? 1.0f : 0.0f;
    const auto wasInitialised = fade.isInitialised();
    const auto mustFade = fade.stateChanged (target);

    // The first call publishes directly without a timer. After that, the timer starts only when
    // the fade has work to do and is not already ticking.
    if (! wasInitialised)
        getProperties().set (litAmtProperty, (double) fade.getLit());
    else if (mustFade && ! isTimerRunning())
        startTimer (16);
}

void AnimatedToggle::timerCallback()
{
    if (! fade.step (getToggleState() ? 1.0f : 0.0f))
        stopTimer();

    getProperties().set (litAmtProperty, (double) fade.getLit());
    repaint();
}
} // namespace ui
